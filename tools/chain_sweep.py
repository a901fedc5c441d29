#!/usr/bin/env python3
"""Frame-by-frame motion check of the built-in player's runs.

Runs `marblechain --headless --stage N --autoplay --until ended --seed S --dump every:1` for every
stage and seed asked for and checks the chains between consecutive frames:

  jump     a ball moves forward more than 8 steps in one frame, outside a fast entry of its path
           and outside a decided stage (a declined revive drains the chains at 48 times the speed)
  overlap  two neighbours stand closer than spacing - 8, outside an insertion (while the runner's
           path line says pushing or not chainFree; a runner without those fields: for 12 frames
           after a ball that was not there before shows up inside the chain or in view)
  offer    a ball moves while the revive offer stays open

Usage: tools/chain_sweep.py [--runner build/marblechain] [--stages 1-108] [--seeds 1-3] [-j 4]
Prints one line per run with faults and a summary; exit status 1 when any fault was found.
"""
import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PUSH_LIMIT = 8
INSERT_GRACE = 12


def spacing_from(data_dir):
    try:
        with open(os.path.join(data_dir, "Survival.xml"), encoding="utf-8") as f:
            m = re.search(r'<BallSize\s+value="(\d+)"', f.read())
            if m:
                return int(m.group(1))
    except OSError:
        pass
    return 44


def parse_range(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def check_run(runner, stage, seed, spacing):
    cmd = [runner, "--headless", "--stage", str(stage), "--autoplay", "--until", "ended",
           "--seed", str(seed), "--dump", "every:1"]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    faults = {"jump": [], "overlap": [], "offer": []}
    prev = None          # previous frame's stage record
    seen = {}            # path index -> ids seen on it
    grace = {}           # path index -> last frame with a fresh ball ahead of the rear
    frames = 0
    for line in proc.stdout:
        try:
            state = json.loads(line)
        except ValueError:
            continue
        st = state.get("stage")
        if not st:
            prev = None
            continue
        frames += 1
        frame = state["frame"]
        paths = st["paths"]
        for p, path in enumerate(paths):
            balls = path["balls"]
            ids = seen.setdefault(p, set())
            for k, b in enumerate(balls):
                if b[0] not in ids:
                    ids.add(b[0])
                    if k < len(balls) - 1 or b[2] > 19200:
                        grace[p] = frame
        if prev is not None:
            offer_open = prev["reviveOffered"] and st["reviveOffered"]
            for p, path in enumerate(paths):
                if p >= len(prev["paths"]):
                    continue
                before = {b[0]: b[2] for b in prev["paths"][p]["balls"]}
                fast = path["fastEntry"] or prev["paths"][p]["fastEntry"]
                for b in path["balls"]:
                    if b[0] not in before:
                        continue
                    d = b[2] - before[b[0]]
                    if offer_open and d != 0:
                        faults["offer"].append((frame, p, b[0], d))
                    elif d > PUSH_LIMIT and not fast and not st["stageEnding"]:
                        faults["jump"].append((frame, p, b[0], d))
        for p, path in enumerate(paths):
            if "pushing" in path:
                # The runner says when an insertion holds the path.
                if path["pushing"] or not path["chainFree"]:
                    continue
            elif frame - grace.get(p, -10**9) <= INSERT_GRACE:
                continue
            balls = path["balls"]
            for k in range(1, len(balls)):
                gap = balls[k - 1][2] - balls[k][2]
                if gap < spacing - PUSH_LIMIT:
                    faults["overlap"].append((frame, p, balls[k][0], gap))
        prev = st
    proc.wait()
    return stage, seed, frames, faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runner", default=os.path.join(root, "build", "marblechain"))
    ap.add_argument("--data", default=os.path.join(root, "assets", "data"))
    ap.add_argument("--stages", default="1-108")
    ap.add_argument("--seeds", default="1-3")
    ap.add_argument("-j", type=int, default=4)
    args = ap.parse_args()
    spacing = spacing_from(args.data)
    jobs = [(s, seed) for s in parse_range(args.stages) for seed in parse_range(args.seeds)]
    totals = {"jump": 0, "overlap": 0, "offer": 0}
    runs_with = {"jump": 0, "overlap": 0, "offer": 0}
    frames = 0
    with ThreadPoolExecutor(max_workers=args.j) as pool:
        results = list(pool.map(lambda j: check_run(args.runner, j[0], j[1], spacing), jobs))
    for stage, seed, n, faults in results:
        frames += n
        for kind, items in faults.items():
            totals[kind] += len(items)
            if items:
                runs_with[kind] += 1
                first = items[0]
                print(f"stage {stage} seed {seed}: {kind} x{len(items)}, first at frame {first[0]} "
                      f"path {first[1]} ball {first[2]} ({first[3]:+d})")
    print(f"runs {len(jobs)}, frames {frames}, spacing {spacing}")
    for kind in ("jump", "overlap", "offer"):
        print(f"{kind}: {totals[kind]} faulty frames/balls in {runs_with[kind]} runs")
    return 1 if any(totals.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
