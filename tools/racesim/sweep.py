#!/usr/bin/env python3
"""The balance sweep: racesim over every stock track and level, and survival.

Runs the steady stand-in player, weapons on, 3 laps, N seeds per cell
(default 10) on every stock track at easy, normal and hard, then computer-only
survival races on every track, and prints the figures with the band each
must stay in, marking any figure outside it. At most two racesim processes
run at a time, each under nice.
Usage: tools/racesim/sweep.py [build dir (default build/release)] [seeds per cell (default 10)] [first seed (default 5001)]
Exit status 1 when a figure is out of its band.
"""
import os, re, statistics, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build", "release")
seeds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
first = int(sys.argv[3]) if len(sys.argv) > 3 else 5001
racesim = os.path.join(build, "tools", "racesim", "racesim")
tracks = ["Lazcon", "Narp", "Yuurot", "Babstar", "Test_Track"]
levels = {1: "easy", 2: "normal", 3: "hard"}


def ms(text):
    m, s, milli = (int(v) for v in text.split(":"))
    return (m * 60 + s) * 1000 + milli


def run(args):
    out = subprocess.run(["nice", racesim, "--races", str(seeds), "--seed", str(first)] + args,
                         capture_output=True, text=True)
    if out.returncode == 2:
        sys.exit("racesim failed: " + " ".join(args) + "\n" + out.stderr)
    return parse(out.stdout)


def parse(text):
    races = []
    for block in re.split(r"(?m)^(?=race \d+ \(seed)", text)[1:]:
        head = re.match(r"race \d+ \(seed (\d+)\): \d+ updates, ([\d:]+) of game time", block)
        race = {"seed": int(head.group(1)), "ms": ms(head.group(2)), "ships": []}
        for row in re.finditer(r"(?m)^\s*(\d+)\s+(\d+)\s+.{12}\s+(\d+)\s+([\d:]+|-+|\S+)\s+(\S+)\s+([\d.]+)\s+(\d+)\s+(\w+)(.*)$", block):
            finish = row.group(4)
            race["ships"].append({"pos": int(row.group(1)), "finish": ms(finish) if re.fullmatch(r"\d+:\d+:\d+", finish) else 0,
                                  "damage": float(row.group(6)), "state": row.group(8),
                                  "player": "(player)" in row.group(9)})
        p = re.search(r"player: (\d+) place changes, (\d+) overtakes, (\d+) ships ahead wrecked", block)
        race["changes"], race["overtakes"], race["wrecks"] = (int(v) for v in p.groups()) if p else (0, 0, 0)
        b = re.search(r"bombs: (\d+) blasts, the dropper inside (\d+)", block)
        race["blasts"], race["inside"] = (int(v) for v in b.groups()) if b else (0, 0)
        races.append(race)
    return races


def player(race):
    return next(s for s in race["ships"] if s["player"])


def spread(race):
    times = [s["finish"] for s in race["ships"] if s["finish"] > 0]
    return (max(times) - min(times)) / min(times) if len(times) > 1 else 0


failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return "" if ok else "  << out of band"


cells = [(t, d) for d in levels for t in tracks]
with ThreadPoolExecutor(max_workers=2) as pool:
    results = dict(zip(cells, pool.map(lambda c: run(["--track", c[0], "--difficulty", str(c[1]), "--player", "steady"]), cells)))
    survival = dict(zip(tracks, pool.map(lambda t: run(["--track", t, "--type", "survival"]), tracks)))

print(f"racesim sweep: steady player, weapons on, 3 laps, seeds {first}..{first + seeds - 1} per cell\n")
print("| level | track | wins | mean place | podiums | mean winning margin | place changes | overtakes | ahead wrecked |")
print("|---|---|---|---|---|---|---|---|---|")
for d, name in levels.items():
    for t in tracks:
        races = results[(t, d)]
        places = [player(r)["pos"] for r in races]
        wins = [r for r in races if player(r)["pos"] == 1]
        margins = [(r["ships"][1]["finish"] - player(r)["finish"]) / player(r)["finish"] for r in wins if r["ships"][1]["finish"] > 0]
        print(f"| {name} | {t} | {len(wins)}/{len(races)} | {statistics.mean(places):.1f} | {sum(p <= 3 for p in places)} | "
              f"{100 * statistics.mean(margins) if margins else 0:.1f} % | {sum(r['changes'] for r in races)} | "
              f"{sum(r['overtakes'] for r in races)} | {sum(r['wrecks'] for r in races)} |")
print()

for d, name in levels.items():
    races = [r for t in tracks for r in results[(t, d)]]
    means = {t: statistics.mean(player(r)["pos"] for r in results[(t, d)]) for t in tracks}
    wins = [r for r in races if player(r)["pos"] == 1]
    rate = len(wins) / len(races)
    margins = [(r["ships"][1]["finish"] - player(r)["finish"]) / player(r)["finish"] for r in wins if r["ships"][1]["finish"] > 0]
    margin = statistics.mean(margins) if margins else 0
    spread_places = max(means.values()) - min(means.values())
    print(f"{name}: wins {100 * rate:.0f} %, mean place {statistics.mean(player(r)['pos'] for r in races):.2f}, "
          f"track means {min(means.values()):.1f}..{max(means.values()):.1f} (spread {spread_places:.1f})")
    if d == 1:
        print("  wins 40-80 %" + check(0.4 <= rate <= 0.8, "easy wins"))
        print("  mean place <= 3 on every track" + check(max(means.values()) <= 3, "easy mean place"))
        print(f"  mean winning margin {100 * margin:.1f} % <= 15 %" + check(margin <= 0.15, "easy margin"))
    if d == 2:
        print("  wins 5-30 %" + check(0.05 <= rate <= 0.3, "normal wins"))
        print("  mean place 3.5-7 on every track" + check(all(3.5 <= m <= 7 for m in means.values()), "normal mean place"))
    if d == 3:
        print("  mean place 6-10 on every track" + check(all(6 <= m <= 10 for m in means.values()), "hard mean place"))
        podium = all(any(player(r)["pos"] <= 3 for r in results[(t, 3)]) for t in tracks)
        print("  a podium on every track" + check(podium, "hard podiums"))
    print("  spread of track means <= 4" + check(spread_places <= 4, f"{name} spread"))

normal = [r for t in tracks for r in results[(t, 2)]]
ships = [s for r in normal for s in r["ships"]]
finished = sum(s["finish"] > 0 for s in ships) / len(ships)
stuck = sum(s["state"] == "STUCK" for s in ships)
close = sum(spread(r) < 0.2 for r in normal) / len(normal)
print(f"\nnormal races: {100 * finished:.1f} % of ships finish" + check(finished >= 0.995, "normal finishing"))
print(f"  {stuck} STUCK" + check(stuck == 0, "normal stuck"))
print(f"  spread under 20 % in {100 * close:.0f} % of races" + check(close >= 0.95, "normal spread"))

everything = [r for rs in results.values() for r in rs] + [r for rs in survival.values() for r in rs]
blasts = sum(r["blasts"] for r in everything)
inside = sum(r["inside"] for r in everything)
share = inside / blasts if blasts else 0
print(f"bombs: the dropper inside {inside} of {blasts} blasts ({100 * share:.0f} %)" + check(share <= 0.2, "bombs"))

races = [r for rs in results.values() for r in rs]
changes = sum(r["changes"] for r in races)
real = sum(r["overtakes"] + r["wrecks"] for r in races)
print(f"player place changes {changes}, overtakes and wrecks ahead {real} (ratio {changes / max(real, 1):.2f})"
      + check(changes <= 3 * real, "place changes"))

surv = [r for rs in survival.values() for r in rs]
one = sum(sum(s["damage"] < 100 for s in r["ships"]) == 1 for r in surv) / len(surv)
lengths = sorted(r["ms"] for r in surv)
median = statistics.median(lengths) / 60000
print(f"\nsurvival (computer only, normal): one ship left in {100 * one:.0f} %" + check(one >= 0.9, "survival ends"))
print(f"  median length {median:.1f} min" + check(4 <= median <= 12, "survival median"))
print(f"  longest {lengths[-1] / 60000:.1f} min" + check(lengths[-1] <= 20 * 60000, "survival longest"))
for t in tracks:
    ls = [r["ms"] / 60000 for r in survival[t]]
    print(f"  {t}: median {statistics.median(ls):.1f} min, longest {max(ls):.1f}, one left in "
          f"{sum(sum(s['damage'] < 100 for s in r['ships']) == 1 for r in survival[t])}/{len(ls)}")

if failures:
    print("\nout of band: " + ", ".join(failures))
    sys.exit(1)
print("\nevery figure in its band")
