#!/usr/bin/env python3
"""What playing in a window costs: CPU seconds per wall second and peak resident memory.

Each run starts `marblechain` in a window, lets it play for `--seconds` (the built-in player with
`--autoplay`), reads the process's CPU time (every thread: the software rasterizer's too) and
its peak resident set (VmHWM) from /proc, and then asks it to quit. Three scenes a display:

- demo:   `--demo`, the engine's demo scene: what SDL and the GL driver cost by themselves;
- menus:  `--autoplay` from the start (loading, main menu, stage map, item choice, stage 1);
- stage:  `--stage 12 --autoplay`.

"own" is a run's peak less the demo's peak on the same display: the game's own memory. With
`--base` a second build (the previous main, say) runs the same scenes in turn with this one, and
the last columns give this build's figure as a fraction of the base's.

Displays: `xvfb` starts its own X server (`Xvfb :N`), `offscreen` uses SDL's offscreen driver.

    bench/window_cost.py --runner build/marblechain [--base OTHER/marblechain]
                         [--display xvfb|offscreen|both] [--seconds 20] [--rounds 1] [--frame-stats]

`--frame-stats` passes the same flag to this build (not to the base) and prints the frame gaps
the window loop measured.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCENES = [
    ("demo", ["--demo"]),
    ("menus", ["--autoplay"]),
    ("stage", ["--stage", "12", "--autoplay"]),
]
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; the split above starts at field 3.
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


class Xvfb:
    def __init__(self):
        self.proc = None
        self.display = None

    def start(self):
        for n in range(140, 200):
            if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            proc = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % n) or proc.poll() is not None:
                    break
                time.sleep(0.05)
            if proc.poll() is None:
                self.proc, self.display = proc, ":%d" % n
                time.sleep(0.2)
                return
        sys.exit("window_cost: no X display could be started")

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def run_one(runner, extra, display, seconds, frame_stats):
    scratch = tempfile.mkdtemp(prefix="mc-window-cost-")
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["XDG_DATA_HOME"] = scratch
    if display == "offscreen":
        env["SDL_VIDEODRIVER"] = "offscreen"
        env.pop("DISPLAY", None)
    else:
        env["SDL_VIDEODRIVER"] = "x11"
        env["DISPLAY"] = display
    args = [runner, "--store", os.path.join(scratch, "progress.db"), "--seed", "1"] + extra
    if frame_stats:
        args.append("--frame-stats")
    start = time.perf_counter()
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(seconds)
        if proc.poll() is not None:
            sys.exit("window_cost: %s ended early:\n%s" % (" ".join(args), proc.stderr.read()))
        cpu = cpu_seconds(proc.pid)
        wall = time.perf_counter() - start
        peak = peak_mb(proc.pid)
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    err = proc.stderr.read()
    shutil.rmtree(scratch, ignore_errors=True)
    stats = [l for l in err.splitlines() if "frame gaps" in l]
    return cpu / wall, peak, stats


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=os.path.join(here, "..", "build", "marblechain"))
    parser.add_argument("--base", help="a second build to compare with")
    parser.add_argument("--display", choices=["xvfb", "offscreen", "both"], default="both")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--rounds", type=int, default=1, help="runs of each scene; the lowest CPU counts")
    parser.add_argument("--frame-stats", action="store_true")
    o = parser.parse_args()

    builds = [("this", os.path.abspath(o.runner))]
    if o.base:
        builds.append(("base", os.path.abspath(o.base)))
    displays = ["xvfb", "offscreen"] if o.display == "both" else [o.display]
    for display in displays:
        x = None
        where = "offscreen"
        if display == "xvfb":
            x = Xvfb()
            x.start()
            where = x.display
        try:
            results = {}
            for _ in range(o.rounds):
                for name, extra in SCENES:
                    for label, runner in builds:
                        cpu, peak, stats = run_one(runner, extra, where, o.seconds, o.frame_stats and label == "this")
                        old = results.get((label, name))
                        results[(label, name)] = (min(cpu, old[0]) if old else cpu, max(peak, old[1]) if old else peak)
                        for s in stats:
                            print("%-9s %-5s %-6s %s" % (display, label, name, s), flush=True)
        finally:
            if x:
                x.stop()
        print("\n%s, %.0f s a run, %d round(s)" % (display, o.seconds, o.rounds))
        head = "%-6s %-6s %9s %9s %9s" % ("build", "scene", "cpu s/s", "peak MB", "own MB")
        if o.base:
            head += " %9s %9s" % ("cpu/base", "own/base")
        print(head)
        for label, _ in builds:
            demo_peak = results[(label, "demo")][1]
            for name, _ in SCENES:
                cpu, peak = results[(label, name)]
                own = peak - demo_peak
                line = "%-6s %-6s %9.3f %9.1f %9.1f" % (label, name, cpu, peak, own)
                if o.base and label == "this":
                    bcpu, bpeak = results[("base", name)]
                    bown = bpeak - results[("base", "demo")][1]
                    line += " %9.2f %9s" % (cpu / bcpu if bcpu else 0.0,
                                            ("%.2f" % (own / bown)) if name != "demo" and bown > 0 else "-")
                print(line)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
