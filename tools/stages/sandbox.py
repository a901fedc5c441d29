"""Development aid: lays out every catalogue figure on a plain stage and prints its problems and
length; draws /tmp/figures-<n>.png sheets. Not part of the generated assets."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import catalogue
from layout import lay_out
from model import PathDes, Stage, rnd
from preview import sheet, stage_picture
from draw import draw_track
from curves import spline

TRANSFORMS = ("id", "mx", "fy", "rot")


def as_stage(fig, sid=1, kind=0, t="id", big=1):
    paths = [PathDes(spline(*catalogue.moved(p, t)), [rnd(20)], over=fig.over) for p in fig.paths]
    boss = None
    st = Stage(sid, kind, [1, 2, 3], 0.5, catalogue.moved_pt(fig.gun, t), paths, theme=big)
    if fig.boss:
        from model import Boss
        boss = Boss(1, catalogue.moved_pt(fig.boss, t), [1], scale=0.7)
        st.kill_boss = boss
        st.kind = 1
    return st


def main():
    names = sys.argv[1:] or list(catalogue.FIGURES)
    entries = []
    for n, name in enumerate(names):
        fig = catalogue.FIGURES[name]
        ok = []
        for t in TRANSFORMS:
            for kind in (0, 3):
                st = as_stage(fig, n + 1, kind, t, fig.big)
                lay = lay_out(st)
                if not lay.problems:
                    ok.append(t + ("" if kind == 0 else "+c"))
        st = as_stage(fig, n + 1, 0, "id", fig.big)
        lay = lay_out(st)
        print("%-22s big %d len %-11s cross %d ok %s %s" % (
            name, fig.big, "+".join(str(len(d)) for d in lay.dense), len(lay.crossings), ",".join(ok),
            "; ".join(lay.problems)[:150]))
        entries.append((st, lay, stage_picture(st, lay, draw_track(st, lay))))
    for k in range(0, len(entries), 18):
        sheet(entries[k:k + 18], ("figures", "")).write_to_png("/tmp/figures-%d.png" % (k // 18 + 1))




def clashes(names=None):
    import figure_rules as fr
    from curves import resample
    names = names or list(catalogue.FIGURES)
    shapes = [fr.Shape([resample(spline(*p), 1.0) for p in catalogue.FIGURES[n].paths]) for n in names]
    for i in range(len(names)):
        for j in range(i + 1, len(names)):
            m = fr.match(shapes[i], shapes[j])
            if m >= 0.65:
                print("%s ~ %s  %.2f%s" % (names[i], names[j], m, "  SAME" if m >= fr.SAME_SHARE else ""))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--clash"]:
        clashes(sys.argv[2:] or None)
    else:
        main()
