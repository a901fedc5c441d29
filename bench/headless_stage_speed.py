#!/usr/bin/env python3
"""How much faster than real time a whole stage runs headless, start-up included.

Each stage is played by the built-in player from the process start to its result
(`marblechain --headless --stage N --autoplay --until ended`, null renderer); the best wall time
of a few runs is set against the game time the stage took (frames / 60).

    bench/headless_stage_speed.py [--runner build/marblechain] [--runs 5] [STAGE ...]

Prints one line a stage and a total over the stages that were decided.
"""
import argparse
import json
import os
import subprocess
import sys
import time

FPS = 60.0


def run_stage(runner, stage, runs):
    args = [runner, "--headless", "--stage", str(stage), "--autoplay", "--until", "ended",
            "--dump", "end", "--seed", "1", "--time", "1700000000"]
    best = None
    line = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(args, capture_output=True, text=True)
        wall = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit("stage %d: exit %d\n%s" % (stage, done.returncode, done.stderr))
        line = json.loads(done.stdout.strip().splitlines()[-1])
        best = wall if best is None else min(best, wall)
    return line, best


def start_up(runner, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([runner, "--headless", "--stage", "1", "--frames", "0"], capture_output=True)
        wall = time.perf_counter() - start
        best = wall if best is None else min(best, wall)
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=os.path.join(here, "..", "build", "marblechain"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("stages", nargs="*", type=int, default=[1, 2, 3, 4, 6, 8, 9, 11])
    o = parser.parse_args()

    print("start-up to the first frame of stage 1: %.1f ms" % (start_up(o.runner, o.runs) * 1000.0))
    print("%5s %8s %7s %9s %9s %8s" % ("stage", "result", "frames", "game s", "wall ms", "speed"))
    game_total = wall_total = 0.0
    for stage in o.stages:
        line, wall = run_stage(o.runner, stage, o.runs)
        frames = line["frame"]
        result = line["stage"]["result"] if line["stage"] else "none"
        game = frames / FPS
        print("%5d %8s %7d %9.1f %9.1f %7.0fx" % (stage, result, frames, game, wall * 1000.0, game / wall))
        if result in ("won", "lost"):
            game_total += game
            wall_total += wall
    if wall_total > 0:
        print("all decided stages: %.1f s of game in %.3f s: %.0fx" % (game_total, wall_total, game_total / wall_total))


if __name__ == "__main__":
    main()
