#!/usr/bin/env python3
"""The road figures of the written stage tables, read from their road points (figure_rules):
how many distinct figures, which stages share one, and the figure rules each big stage keeps.

  figure_report.py            print the report
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import figure_rules as fr  # noqa: E402
import scene_read  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "assets", "data")
BOSS_PLACES = (9, 14, 18)


def load():
    normal = scene_read.read(os.path.join(DATA, "Scene.xml"))
    daily = scene_read.read(os.path.join(DATA, "DailyBossScene.xml"))
    return normal, daily


def analyse(normal, daily):
    stages = [("n", s) for s in normal] + [("d", s) for s in daily]
    shapes = [fr.Shape(s.paths) for _, s in stages]
    groups = fr.clusters(shapes)
    of = {}
    for g, members in enumerate(groups):
        for i in members:
            of[i] = g
    big = lambda s: (s.sid - 1) // 18 + 1  # noqa: E731
    out = dict(groups=groups, stages=stages, problems=[])
    P = out["problems"]
    normal_groups = {of[i] for i, (t, _) in enumerate(stages) if t == "n"}
    out["distinct"] = len(normal_groups)
    for members in groups:
        ns = [stages[i][1] for i in members if stages[i][0] == "n"]
        if len(ns) > 2:
            P.append("figure used %d times: stages %s" % (len(ns), [s.sid for s in ns]))
        bigs = [big(s) for s in ns]
        if len(set(bigs)) < len(bigs):
            P.append("figure twice in one big stage: stages %s" % [s.sid for s in ns])
        if len(ns) == 2:
            a, b = (shapes[i] for i in members if stages[i][0] == "n")
            if fr.looks_alike_on_screen(a, b):
                P.append("stages %d and %d show the same road unmirrored" % (ns[0].sid, ns[1].sid))
        bosses = [s for s in ns if (s.sid - 1) % 18 + 1 in BOSS_PLACES]
        ds = [stages[i][1] for i in members if stages[i][0] == "d"]
        if bosses and (len(ns) > 1 or ds):
            P.append("boss stage %s shares its arena with %s" % (
                bosses[0].sid, [s.sid for s in ns if s is not bosses[0]] + ["daily %d" % d.sid for d in ds]))
    own = sum(1 for members in groups if all(stages[i][0] == "d" for i in members))
    out["daily_own"] = own
    if own < 4:
        P.append("daily boss stages have %d figures of their own" % own)
    for b in range(2, 7):
        n = sum(1 for s in normal if big(s) == b and s.masks > 0)
        if n < 2:
            P.append("big stage %d: %d stages with a bridge" % (b, n))
    two = [(i, s) for i, (t, s) in enumerate(stages) if t == "n" and len(s.paths) == 2]
    out["two_layouts"] = len({of[i] for i, _ in two})
    if out["two_layouts"] < 6:
        P.append("%d distinct two-path layouts" % out["two_layouts"])
    for _, s in two:
        for p in s.paths:
            if not 1500 <= len(p) <= 2000:
                P.append("stage %d: a path of %d steps (two-path roads run 1500 to 2000)" % (s.sid, len(p)))
    if out["distinct"] < 60:
        P.append("%d distinct figures over the normal stages" % out["distinct"])
    return out


def main():
    normal, daily = load()
    r = analyse(normal, daily)
    print("%d distinct road figures over %d stages; %d two-path layouts; daily stages' own figures: %d" % (
        r["distinct"], len(normal), r["two_layouts"], r["daily_own"]))
    for members in r["groups"]:
        if len(members) > 1:
            print("  one figure: " + ", ".join(("%d" if t == "n" else "daily %d") % s.sid
                                               for t, s in (r["stages"][i] for i in members)))
    for p in r["problems"]:
        print("rule: " + p)
    return 0


if __name__ == "__main__":
    sys.exit(main())
