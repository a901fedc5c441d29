"""Stages 19 to 108: big stages 2 to 6 built from the shapes of big stage 1, each big stage harder
than the one before: more colours (up to six), faster chains (up to about 1.2 steps a frame),
shorter paths, fewer balls allowed in the hole, longer waves and more two-path stages. Every big
stage ends on its own boss. A shape is mirrored or flipped when that keeps it within the rules."""
import dataclasses

from big1 import STAGES as BASE
from layout import lay_out
from catalogue import FIGURES, moved, moved_pt
from islands import PLACES
from curves import spline
from model import Boss, Wave
import plan

# Which big-stage-1 shape each place of a later big stage uses; from big stage 3 on, a few
# places take the two-path shapes (stages 12 and 15).
SHAPE_OF = {2: list(range(1, 19)),
            3: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 13, 14, 12, 16, 17, 18],
            4: [2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18],
            5: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 13, 14, 12, 16, 17, 18],
            6: [2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 16, 0, 18]}
# Two two-path places a big stage (12 and 15), one in big stage 6.
# Targets of each place; the same mix as big stage 1 (birds on 5 and 13, coins on 7, beetles on
# 10 and 16, bosses on 9, 14 and 18).
KIND_OF = [b.kind for b in BASE]
PALETTE = [1, 2, 3, 4, 5, 6, 7, 8]
ROAD_TOP = 408


def _flip_x(p):
    return (800 - p[0], p[1])


def _flip_y(p):
    return (p[0], 428 - p[1])


def _moved(stage, f):
    paths = [dataclasses.replace(p, shape=[f(q) for q in p.shape]) for p in stage.paths]
    boss = lambda b: dataclasses.replace(b, pos=f(b.pos)) if b else None  # noqa: E731
    return dataclasses.replace(stage, paths=paths, gun=tuple(int(v) for v in f(stage.gun)),
                               stones=[tuple(f(s)) for s in stage.stones], chest_places=[],
                               kill_boss=boss(stage.kill_boss), save_boss=boss(stage.save_boss))


def _trim(stage, frac):
    """Cuts the far end of every path by frac of its points (the hole comes nearer the start)."""
    paths = []
    for p in stage.paths:
        keep = max(10, int(len(p.shape) * (1 - frac)))
        paths.append(dataclasses.replace(p, shape=p.shape[:keep]))
    return dataclasses.replace(stage, paths=paths)


def _colours(big, place, count):
    start = (big * 3 + place) % len(PALETTE)
    return [PALETTE[(start + i) % len(PALETTE)] for i in range(count)]


def _waves(base_path, grow, mapping):
    out = []
    for w in base_path.waves:
        if w.colours is None:
            out.append(Wave(num=int(round(w.num * grow))))
        else:
            out.append(Wave(num=int(round((len(w.colours) + 1) * grow))))
    return out


def _on_figure(name, place, placement):
    """The big-stage-1 stage of the same place (or, when the path counts differ, a one-path or
    two-path stage of big stage 1) with its roads, gun and boss place taken from a catalogue figure,
    placed as `placement` says ("any": the first placement that keeps the rules)."""
    fig = FIGURES[name]
    base = BASE[place - 1]
    if len(base.paths) != len(fig.paths):
        base = BASE[11] if len(fig.paths) == 2 else BASE[16]
    t = "as" if placement == "any" else placement
    paths = [dataclasses.replace(base.paths[i], shape=spline(*moved(p, t)), over=fig.over if i == 0 else ())
             for i, p in enumerate(fig.paths)]
    kind = KIND_OF[place - 1]
    boss = None
    if kind in (1, 2):
        if fig.boss is None:
            raise SystemExit("later stages: figure %s has no boss place for a boss stage" % name)
        boss = Boss(1, moved_pt(fig.boss, t), [1], scale=0.7)
    return dataclasses.replace(base, paths=paths, gun=moved_pt(fig.gun, t), stones=[], stone_limit=0,
                               chest_places=[], kill_boss=boss if kind == 1 else None,
                               save_boss=boss if kind == 2 else None)


def make(big, place):
    """The stage at `place` of big stage `big`: on its island's figure when the island names one,
    else its planned big-stage-1 shape, or, when no mirror of that shape keeps the rules with this
    stage's target, the first other shape that does."""
    kind = KIND_OF[place - 1]
    sid = (big - 1) * 18 + place
    if place in PLACES[big]:
        name, placement = PLACES[big][place]
        base = _on_figure(name, place, placement)
        shape = 12 if len(base.paths) == 2 else place
        st = _make(big, place, shape, base, fixed=placement != "any")
        if st is None:
            problems = lay_out(_make(big, place, shape, base, fixed=True, checked=False)).problems
            raise SystemExit("later stages: %s (%s) does not fit stage %d: %s" % (name, placement, sid,
                                                                                 "; ".join(problems)))
        return st
    planned = SHAPE_OF[big][place - 1]
    others = [k for k in range(1, 19) if k != planned and (kind in (1, 2)) == (BASE[k - 1].kind in (1, 2))]
    for shape in [planned] + others:
        st = _make(big, place, shape)
        if st is not None:
            return st
    raise SystemExit("later stages: no shape fits stage %d" % sid)


def _make(big, place, shape, base=None, fixed=False, checked=True):
    """fixed: the base's roads as they stand (no mirroring, no trimming); checked=False returns the
    stage without checking it."""
    sid = (big - 1) * 18 + place
    base = base or BASE[shape - 1]
    kind = KIND_OF[place - 1]
    speed = plan.speed(big, place, len(base.paths))
    if len(base.paths) == 2 and shape != 12:
        speed = plan.REAL_SPEEDS[max(0, plan.REAL_SPEEDS.index(speed) - 1)]
    # A bird or coin ball is one more kind of ball in the chain.
    ncol = plan.colour_count(big, place) - (1 if kind in (3, 7) else 0)
    colours = _colours(big, place, ncol)
    base_balls = sum(w.balls for p in base.paths for w in p.waves)
    grow = plan.balls(big, place) / base_balls if kind == 0 else 1.0 + 0.1 * (big - 1)
    if len(base.paths) == 2:
        # The short two-path layout (base place 15) brings its balls close to the holes at once.
        grow *= 0.75 if shape == 12 else 0.45
    paths = [dataclasses.replace(p, waves=_waves(p, grow, None), out_dis=max(0, p.out_dis - (big - 1) // 2),
                                 fast_dis=p.fast_dis + (big - 1) // 2)
             for p in base.paths]
    if kind == 4:
        paths = [dataclasses.replace(p, waves=[Wave(num=7 + big // 2), Wave(num=8 + big // 2)], out_dis=0)
                 for p in paths]
    extra = []
    if kind == 3:
        extra = [21]
    elif kind == 7:
        extra = [20]
    # The volcano's finale takes three attack colours (its short road is the peak already), the
    # crystal finale one.
    attack = {(5, 18): colours[:3], (6, 18): colours[:1]}.get((big, place), colours[:1] if place == 14 and big >= 5
                                                                    else colours[:2])
    boss = Boss(big, (0, 0), attack, scale=0.7)
    st = dataclasses.replace(
        base, sid=sid, kind=kind, colours=colours + extra, speed=speed, paths=paths,
        hole_limit=plan.hole_limit(big, place),
        three_star=0,
        award=(3, min(5, big + 1)) if place == 18 else (2, 3 + big) if place == 9 else (1, 100 + 30 * big + 10 * place),
        birds_need=(8 + big if place < 9 else 10 + min(big, 3) - (2 if big == 6 else 0)) if kind == 3 else 0,
        coins_need=12 + min(big, 3) - (2 if big == 6 else 0) if kind == 7 else 0,
        bugs_need=(8 + min(big, 3) - (2 if big == 6 else 0) if place < 12 else 11 + big) if kind == 4 else 0,
        boss_speed_bugs=25.0 if place == 18 else 30.0, add_every_time=0.05,
        cloud=base.cloud + (6 if big >= 3 and place % 3 == 0 else 0),
        ice=base.ice + (6 if big >= 4 and place % 4 == 0 else 0),
        bounce=1 if place in plan.BOUNCE[big] else 0, bird_eat_prob=10,
        kill_boss=None, save_boss=None, decor=5, note="")
    # Bosses stand where the base stage had its boss; other places get one on the open ground.
    if kind in (1, 2):
        pos = (base.kill_boss or base.save_boss).pos
        b = dataclasses.replace(boss, pos=pos)
        st = dataclasses.replace(st, kill_boss=b if kind == 1 else None, save_boss=b if kind == 2 else None)
    trim = 0.035 * (big - 1) if len(st.paths) == 1 else 0.0
    variants = [lambda p: p, _flip_x, _flip_y, lambda p: _flip_x(_flip_y(p))]
    first = (big + place) % 4          # so a big stage does not simply repeat the one before
    variants = variants[first:] + variants[:first]
    if fixed:
        trim, variants = 0.0, [lambda p: p]
    if not checked:
        return st
    for cut in (trim, trim / 2, 0.0):
        for variant in variants:
            cand = _trim(_moved(st, variant), cut) if cut else _moved(st, variant)
            if not lay_out(cand).problems:
                return cand
    return None


def stages():
    return [make(big, place) for big in range(2, 7) for place in range(1, 19)]
