#!/usr/bin/env python3
"""How much faster than real time a whole stage runs headless.

Each stage is played by the built-in player from the process start to its result
(`marblechain --headless --stage N --autoplay --until ended`, null renderer). The runs go round
the stages `--runs` times, so that a slow spell of a shared machine does not land on one stage
only, and each stage keeps its best wall time. Two figures come out of it:

- whole run: game time (frames / 60) against the wall time of the whole process;
- stage alone: game time against the wall time less the start-up every run pays before a stage
  is entered (the best wall time of `marblechain --headless --frames 0`: loading the libraries,
  every data file and the store, and showing the first scene). Building the stage stays in.

    bench/headless_stage_speed.py [--runner build/marblechain] [--runs 5] [STAGE ...]
"""
import argparse
import json
import os
import subprocess
import sys
import time

FPS = 60.0


def timed(args):
    start = time.perf_counter()
    done = subprocess.run(args, capture_output=True, text=True)
    return done, time.perf_counter() - start


def stage_args(runner, stage):
    return [runner, "--headless", "--stage", str(stage), "--autoplay", "--until", "ended",
            "--dump", "end", "--seed", "1", "--time", "1700000000"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=os.path.join(here, "..", "build", "marblechain"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("stages", nargs="*", type=int, default=[1, 2, 3, 4, 6, 8, 9, 11])
    o = parser.parse_args()

    base = None
    best = {}
    lines = {}
    for _ in range(o.runs):
        _, wall = timed([o.runner, "--headless", "--frames", "0"])
        base = wall if base is None else min(base, wall)
        for stage in o.stages:
            done, wall = timed(stage_args(o.runner, stage))
            if done.returncode != 0:
                sys.exit("stage %d: exit %d\n%s" % (stage, done.returncode, done.stderr))
            lines[stage] = json.loads(done.stdout.strip().splitlines()[-1])
            best[stage] = min(best.get(stage, wall), wall)

    print("start-up before a stage (libraries, data files, store, first scene): %.1f ms" % (base * 1000.0))
    print("%5s %6s %6s %7s %8s %8s %8s %8s" % ("stage", "result", "frames", "game s", "wall ms", "whole", "stage ms",
                                              "alone"))
    game_total = wall_total = 0.0
    slowest = None
    for stage in o.stages:
        line, wall = lines[stage], best[stage]
        frames = line["frame"]
        result = line["stage"]["result"] if line["stage"] else "none"
        game = frames / FPS
        alone = max(wall - base, 1e-6)
        print("%5d %6s %6d %7.1f %8.1f %7.0fx %8.1f %7.0fx" % (stage, result, frames, game, wall * 1000.0,
                                                              game / wall, alone * 1000.0, game / alone))
        if result in ("won", "lost"):
            game_total += game
            wall_total += wall
            if slowest is None or game / wall < slowest[1]:
                slowest = (stage, game / wall, game / alone)
    if wall_total > 0:
        print("all decided stages: %.1f s of game in %.3f s: %.0fx" % (game_total, wall_total, game_total / wall_total))
        print("slowest: stage %d, %.0fx whole run, %.0fx alone" % slowest)


if __name__ == "__main__":
    main()
