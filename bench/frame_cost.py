#!/usr/bin/env python3
"""Whole-program frame cost of the game: menu and race.

Runs the built executable full screen at 1280x720 on an X server of its own
(Xvfb, so OpenGL is Mesa's software rasteriser), confirms the settings
screen, and measures over a fixed time:
  - the start screen of the menu,
  - a race (clicked from the start screen through race type, difficulty,
    track and ship: twelve ships on the grid of the first track),
each as frames per second and process CPU per frame (user and system time of
every thread, so the GL driver's rasteriser threads count), and the peak
resident memory at the end of each.
Frames are counted from outside the game: by default as calls of
SDL_RenderPresent, through a uprobe read with `perf stat` (needs root and
perf; the probe is set up once and costs a few microseconds a frame). Where
that is not possible, Mesa's own HUD counts them (GALLIUM_HUD, hidden, dumped
to a file), but the HUD runs at every present and adds about 2 ms of CPU to a
race frame (measured against the uprobe count), so its CPU figures are high;
the report says which counter was used. With QUORBIT_SHOTS set to a path prefix, the race is also
screenshot with F5 at the end and saved as <prefix>_race<run>.png, and the
start screen as <prefix>_menu<run>.png (with ImageMagick's import).
Usage: bench/frame_cost.py [build dir (default build/release)] [runs (default 3)] [seconds (default 20)]
Needs Xvfb and xdotool; perf (linux-perf) and root for the uprobe count.
"""
import os, shutil, statistics, subprocess, sys, tempfile, threading, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build", "release")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
exe = os.path.join(build, "quorbit")
data = os.path.join(root, "data")
width, height = 1280, 720
hud_period = 0.25
ticks = os.sysconf("SC_CLK_TCK")


def start_xvfb():
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
                             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return proc, ":" + number


def make_folder():
    folder = tempfile.mkdtemp(prefix="quorbit-frames-").lower()
    os.makedirs(os.path.join(folder, "Settings"))
    for sub in ("Media", "Skin", "Languages"):
        os.symlink(os.path.join(data, sub), os.path.join(folder, sub))
    save = os.path.join(folder, "save") + "/"
    with open(os.path.join(data, "Settings", "Engine.ini"), "rb") as f:
        lines = f.read().decode("latin-1").split("\n")
    lines = ["saveloc=" + save + "\r" if l.startswith("saveloc=") else l for l in lines]
    with open(os.path.join(folder, "Settings", "Engine.ini"), "wb") as f:
        f.write("\n".join(lines).encode("latin-1"))
    os.makedirs(save + "Settings")
    with open(save + "Settings/Settings.ini", "wb") as f:
        f.write(("screenw=%d\r\nscreenh=%d\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=1\r\n"
                 "language=en\r\ndetail=1\r\ndebug=1\r\n" % (width, height)).encode())
    os.makedirs(os.path.join(folder, "hud"))
    return folder


def cpu_seconds(pid):
    # utime and stime (fields 14 and 15) cover every thread of the process.
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


SDL_PROBE = "probe_libSDL2:SDL_RenderPresent"


def present_probe_ready():
    """Sets up the uprobe on SDL_RenderPresent once; False when it cannot be had."""
    if os.geteuid() != 0 or not shutil.which("perf"):
        return False
    listed = subprocess.run(["perf", "probe", "-l"], capture_output=True, text=True)
    if SDL_PROBE in listed.stdout:
        return True
    sdl = [l for l in subprocess.run(["ldd", exe], capture_output=True, text=True).stdout.split("\n")
           if "libSDL2-2.0.so" in l]
    if not sdl or "=>" not in sdl[0]:
        return False
    path = os.path.realpath(sdl[0].split("=>")[1].split()[0])
    made = subprocess.run(["perf", "probe", "-x", path, "SDL_RenderPresent"], capture_output=True, text=True)
    return made.returncode == 0


def hud_values(folder):
    try:
        with open(os.path.join(folder, "hud", "fps")) as f:
            return [float(v) for v in f.read().split()]
    except (OSError, ValueError):
        return []


def measure(game, folder, use_probe):
    """Frames per second and CPU ms per frame over `seconds`."""
    before = len(hud_values(folder))
    counter = None
    if use_probe:
        counter = subprocess.Popen(["perf", "stat", "-x,", "-e", SDL_PROBE, "-p", str(game.pid), "--", "sleep",
                                    str(seconds)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    c0, t0 = cpu_seconds(game.pid), time.monotonic()
    if counter:
        counter_err = counter.communicate()[1]
    else:
        time.sleep(seconds)
    c1, t1 = cpu_seconds(game.pid), time.monotonic()
    cpu_share = (c1 - c0) / (t1 - t0)
    fps = None
    if counter:
        try:
            fps = int(counter_err.strip().split("\n")[-1].split(",")[0]) / (t1 - t0)
        except ValueError:
            fps = None
    else:
        fps_samples = hud_values(folder)[before:]
        fps = statistics.mean(fps_samples) if fps_samples else None
    if not fps:
        return {"cpu_share": cpu_share}
    return {"fps": fps, "cpu_ms": 1000 * cpu_share / fps, "cpu_share": cpu_share}


def menu_shot(env, run):
    # The start screen as the X server shows it (ImageMagick's import).
    prefix = os.environ.get("QUORBIT_SHOTS")
    if prefix and shutil.which("import"):
        subprocess.run(["import", "-window", "root", "%s_menu%d.png" % (prefix, run)], env=env)


def race_shot(env, win, folder, run):
    prefix = os.environ.get("QUORBIT_SHOTS")
    if not prefix:
        return
    subprocess.run(["xdotool", "key", "--window", win, "F5"], env=env)
    save = os.path.join(folder, "save")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        # The game writes under a temporary name and renames when done.
        shots = [f for f in os.listdir(save) if f.startswith("screenshot_") and f.endswith(".png")]
        if shots:
            shutil.copy(os.path.join(save, shots[0]), "%s_race%d.png" % (prefix, run))
            return
        time.sleep(0.1)


def one_run(display, run, use_probe):
    folder = make_folder()
    env = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null")
    if not use_probe:
        env.update(GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD=str(hud_period),
                   GALLIUM_HUD_DUMP_DIR=os.path.join(folder, "hud"))
    game = subprocess.Popen([exe], cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    seen = set()

    def read_log():
        for line in game.stdout:
            if b"Searching For M" in line:
                seen.add("menu")
            if line.startswith(b"Race:"):
                seen.add("race")

    threading.Thread(target=read_log, daemon=True).start()

    def wait_for(mark, limit):
        deadline = time.monotonic() + limit
        while mark not in seen and time.monotonic() < deadline:
            time.sleep(0.05)
        return mark in seen

    result = {}
    try:
        win = []
        deadline = time.monotonic() + 30
        while not win and time.monotonic() < deadline:
            win = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorbit$"], env=env,
                                 capture_output=True, text=True).stdout.split()
            time.sleep(0.05)
        if not win:
            return {}
        subprocess.run(["xdotool", "key", "--window", win[0], "Return"], env=env)
        if not wait_for("menu", 60):
            return {}
        time.sleep(3)  # past the first frames' texture uploads
        menu = measure(game, folder, use_probe)
        result.update({"menu_" + k: v for k, v in menu.items()})
        result["menu_peak_mb"] = peak_mb(game.pid)
        menu_shot(env, run)
        # The walk to a race: "Quick Race", "Normal Race", "Easy", OK on the
        # first track, OK on the first ship. Panels are centred (see
        # data/Skin/Panels/Menus.xml); each point is (panel w, h, dx, dy, x, y).
        for pw, ph, dx, dy, px, py in ((320, 280, 0, 50, 160, 49), (320, 250, 0, 50, 160, 79),
                                       (320, 250, 0, 50, 160, 79), (330, 500, -205, 0, 165, 463),
                                       (780, 540, 0, 0, 390, 512)):
            x = (width - pw) // 2 + dx + px
            y = (height - ph) // 2 + dy + py
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env)
            time.sleep(0.7)
        if not wait_for("race", 30):
            return result
        time.sleep(2)
        race = measure(game, folder, use_probe)
        result.update({"race_" + k: v for k, v in race.items()})
        result["race_peak_mb"] = peak_mb(game.pid)
        race_shot(env, win[0], folder, run)
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return result


def main():
    if not os.path.exists(exe):
        sys.exit("build the game first: " + exe)
    use_probe = present_probe_ready()
    xvfb, display = start_xvfb()
    try:
        results = [one_run(display, run, use_probe) for run in range(runs)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("%d runs of %.0f s each; load average before the last: %s" % (runs, seconds, os.getloadavg()))
    print("frames counted by " + ("a uprobe on SDL_RenderPresent" if use_probe else
                                  "Mesa's HUD (its own cost, ~2 ms a race frame, is in the CPU figures)"))
    for key, label in (("menu_fps", "menu: frames per second"), ("menu_cpu_ms", "menu: process CPU per frame (ms)"),
                       ("menu_cpu_share", "menu: process CPU (cores)"), ("menu_peak_mb", "menu: peak memory (MB)"),
                       ("race_fps", "race: frames per second"), ("race_cpu_ms", "race: process CPU per frame (ms)"),
                       ("race_cpu_share", "race: process CPU (cores)"), ("race_peak_mb", "race: peak memory (MB)")):
        values = [r[key] for r in results if key in r]
        if values:
            print("%-36s median %7.2f  min %7.2f  max %7.2f  (%d)" % (label, statistics.median(values), min(values),
                                                                      max(values), len(values)))
        else:
            print("%-36s no value" % label)


main()
