#!/usr/bin/env python3
"""Whole-program start-up timing and menu memory of the game.

Runs the built executable under an X server of its own (Xvfb) in a folder
with the data linked in and a save folder of its own, confirms the settings
screen with Enter the moment it appears, and measures:
  - process start to the settings window,
  - process start to the first menu frame (the title tune's log line, which
    the menu loop writes right before drawing its first frame), and the part
    of it from Enter to the end of the splash (the first log line, written
    right after the splash and the first two loading-bar frames),
  - the same with Enter kept down until the menu shows, which ends the
    splash at its first frame as a held Enter, Space or Escape does,
  - peak and current resident memory after two seconds in the menu, and the
    private part of it (without the mapped code of the libraries, such as
    Mesa's LLVM under Xvfb).
Usage: bench/startup_time.py [build dir (default build/release)] [runs (default 5)]
"""
import os, shutil, statistics, subprocess, sys, tempfile, threading, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build", "release")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
exe = os.path.join(build, "quorbit")
data = os.path.join(root, "data")


def start_xvfb():
    # Xvfb picks a free display itself and writes its number to the pipe.
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return proc, ":" + number


def make_folder():
    folder = tempfile.mkdtemp(prefix="quorbit-bench-").lower()
    os.makedirs(os.path.join(folder, "Settings"), exist_ok=True)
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
        f.write(b"screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\n"
                b"language=en\r\ndetail=1\r\ndebug=1\r\n")
    return folder


def one_run(display, hold):
    folder = make_folder()
    env = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null")
    marks = {}
    t0 = time.monotonic()
    game = subprocess.Popen([exe], cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    def read_log():
        for line in game.stdout:
            if b"Logging started" in line and "splash_end" not in marks:
                marks["splash_end"] = time.monotonic() - t0
            if b"Searching For M" in line and "menu" not in marks:
                marks["menu"] = time.monotonic() - t0

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    # xdotool's own --sync waits half a second between looks, which would
    # add up to 0.5 s to both figures; look every 5 ms instead.
    win = []
    while not win and time.monotonic() - t0 < 30:
        win = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorbit$"], env=env,
                             capture_output=True, text=True).stdout.split()
        if not win:
            time.sleep(0.005)
    marks["settings"] = time.monotonic() - t0
    enter = time.monotonic() - t0
    subprocess.run(["xdotool", "keydown" if hold else "key", "--window", win[0], "Return"], env=env)
    deadline = time.monotonic() + 30
    while "menu" not in marks and time.monotonic() < deadline:
        time.sleep(0.01)
    if hold:
        subprocess.run(["xdotool", "keyup", "--window", win[0], "Return"], env=env)
        marks = {"menu_held": marks["menu"]} if "menu" in marks else {}
    elif "splash_end" in marks:
        marks["splash"] = marks["splash_end"] - enter
    time.sleep(2)
    with open("/proc/%d/status" % game.pid) as f:
        status = dict(l.split(":", 1) for l in f if ":" in l)
    marks["peak_mb"] = int(status["VmHWM"].split()[0]) / 1024
    marks["rss_mb"] = int(status["VmRSS"].split()[0]) / 1024
    marks["anon_mb"] = int(status["RssAnon"].split()[0]) / 1024
    game.kill()
    game.wait()
    shutil.rmtree(folder, ignore_errors=True)
    return marks


def main():
    if not os.path.exists(exe):
        sys.exit("build the game first: " + exe)
    xvfb, display = start_xvfb()
    try:
        results = [one_run(display, hold=False) for _ in range(runs)]
        results += [one_run(display, hold=True) for _ in range(runs)]
    finally:
        xvfb.terminate()  # lets it remove its lock file
        xvfb.wait()
    for key, label in (("settings", "start to settings window (s)"), ("menu", "start to first menu frame (s)"),
                       ("splash", "  of it Enter to the end of the splash (s)"),
                       ("menu_held", "the same with Enter kept down (s)"),
                       ("peak_mb", "peak resident memory in the menu (MB)"), ("rss_mb", "resident memory in the menu (MB)"),
                       ("anon_mb", "  of it private, not file-backed (MB)")):
        values = [r[key] for r in results if key in r]
        print("%-40s median %.2f  min %.2f  max %.2f" % (label, statistics.median(values), min(values), max(values)))


main()
