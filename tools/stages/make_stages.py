"""Stage generator: lays out the stage descriptions, checks them against the stage design rules,
and writes "Scene.xml", "DailyBossScene.xml", each stage's road and bridge-mask pictures and the
preview sheets docs/stages/big-stage-<b>.png and daily-boss.png. Same bytes on every run.

  make_stages.py            write everything (stops with a message if a stage breaks a rule)
  make_stages.py --check    only report the rule problems of every stage (and draw
                            /tmp/stages-draft.png)
  make_stages.py --check --big N
                            only big stage N (1-6, or "daily"): its problems, its sheet
                            /tmp/stages-draft-N.png and /tmp/stage-<id>.png; writes nothing
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from common import ASSETS, save_png  # noqa: E402
import big1  # noqa: E402
import later  # noqa: E402
import daily  # noqa: E402
from draw import draw_mask, draw_track  # noqa: E402
from layout import lay_out  # noqa: E402
from preview import sheet, stage_picture  # noqa: E402
from xmlout import scene_xml, write_table  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))


def load_names():
    with open(os.path.join(HERE, "..", "art", "stage_names.json"), encoding="utf-8") as f:
        return json.load(f)


def build(stages, names, prefix, mask_prefix, pictures=True):
    out = []
    written = set()
    for st in stages:
        lay = lay_out(st)
        scene = scene_xml(st, lay, names, prefix, mask_prefix)
        track = draw_track(st, lay)
        if pictures:
            written.add(os.path.basename(save_png(track, "%s_%d.png" % (prefix, st.sid))))
            for k in range(len(lay.crossings)):
                written.add(os.path.basename(save_png(draw_mask(st, lay, k),
                                                      "%s_%d_%d.png" % (mask_prefix, st.sid, k + 1))))
        out.append((st, lay, scene, track))
    if pictures:
        # A stage that lost a bridge (or a stage number that went away) leaves no stale picture.
        for name in os.listdir(ASSETS):
            if re.fullmatch(r"(%s_\d+|%s_\d+_\d+)\.png" % (prefix, mask_prefix), name) and name not in written:
                os.remove(os.path.join(ASSETS, name))
    return out


def check_big(which, names):
    """Lays out one big stage (or the daily stages) alone: a quick look while designing it."""
    if which == "daily":
        stages, prefix = daily.stages(), "daily"
    elif which == "1":
        stages, prefix = big1.STAGES, ""
    else:
        stages, prefix = [later.make(int(which), p) for p in range(1, 19)], ""
    built = build(stages, names, "Track", "Mask", False)
    bad = 0
    for st, lay, _, _ in built:
        for p in lay.problems:
            print("stage %s%d: %s" % (prefix, st.sid, p), file=sys.stderr)
            bad += 1
    entries = [(st, lay, stage_picture(st, lay, track, background(st.big, {}))) for st, lay, _, track in built]
    sheet(entries, ("draft of big stage %s" % which, "")).write_to_png("/tmp/stages-draft-%s.png" % which)
    for st, lay, pic in entries:
        pic.write_to_png("/tmp/stage-%s%d.png" % (prefix, st.sid))
    return 1 if bad else 0


def main():
    check_only = "--check" in sys.argv
    if check_only and "--big" in sys.argv:
        return check_big(sys.argv[sys.argv.index("--big") + 1], load_names())
    names = load_names()
    normal = big1.STAGES + later.stages()
    built = build(normal, names, "Track", "Mask", not check_only)
    daily_built = build(daily.stages(), names, "DailyTrack", "DailyMask", not check_only)
    bad = [(st.sid, p) for st, lay, _, _ in built for p in lay.problems]
    bad += [("daily %d" % st.sid, p) for st, lay, _, _ in daily_built for p in lay.problems]
    for sid, p in bad:
        print("stage %s: %s" % (sid, p), file=sys.stderr)
    if check_only:
        entries = [(st, lay, stage_picture(st, lay, track, background(st.big, {})))
                   for st, lay, _, track in built[:18]]
        sheet(entries, ("draft", "")).write_to_png("/tmp/stages-draft.png")
        for st, lay, pic in entries:
            pic.write_to_png("/tmp/stage-%d.png" % st.sid)
        return 1 if bad else 0
    if bad:
        print("make_stages: %d stage rule problems; nothing written" % len(bad), file=sys.stderr)
        return 1
    data = os.path.join(ASSETS, "data")
    os.makedirs(data, exist_ok=True)
    write_table(os.path.join(data, "Scene.xml"), [s for _, _, s, _ in built],
                "Written by tools/stages/make_stages.py from tools/stages/big1.py, later.py and islands/; do not edit")
    write_table(os.path.join(data, "DailyBossScene.xml"), [s for _, _, s, _ in daily_built],
                "Written by tools/stages/make_stages.py from tools/stages/daily.py; do not edit")
    if os.environ.get("MC_ASSETS_OUT"):
        return 0  # a redirected run (the determinism check) writes assets only
    docs = os.path.join(REPO, "docs", "stages")
    os.makedirs(docs, exist_ok=True)
    bg = {}
    legend = ("green dot: path start; ring: hole; grey: gun with its 70-point ring; yellow ring: bridge mask; "
              "orange: chest places; green squares: decorations; magenta: boss; grey dots: stones")
    groups = [("Big stage %d: stages %d to %d" % (b, 18 * b - 17, 18 * b), "big-stage-%d.png" % b,
               built[18 * (b - 1):18 * b]) for b in range(1, 7)]
    groups.append(("Daily boss stages", "daily-boss.png", daily_built))
    for title, name, group in groups:
        entries = [(st, lay, stage_picture(st, lay, track, background(st.big, bg))) for st, lay, _, track in group]
        sheet(entries, (title, legend)).write_to_png(os.path.join(docs, name))
    return 0


def background(big, cache):
    """The big stage's background when stage-art has drawn it, else None (a plain field)."""
    import cairo
    if big not in cache:
        path = os.path.join(REPO, "assets", "StageBg_%d.png" % big)
        try:
            cache[big] = cairo.ImageSurface.create_from_png(path)
        except (OSError, cairo.Error, MemoryError):  # not drawn yet, or being rewritten right now
            cache[big] = None
    return cache[big]


if __name__ == "__main__":
    sys.exit(main())
