"""Stages 19 to 108: big stages 2 to 6, each place on the road figure its island names
(islands/), with the waves and items of big stage 1's stage at the same place and the difficulty
plan of plan.py: each big stage harder than the one before. Every big stage ends on its own boss."""
import dataclasses

from big1 import STAGES as BASE
from layout import lay_out
from catalogue import FIGURES, moved, moved_pt
from islands import PLACES
from curves import spline
from model import Boss, Wave
import plan

# Targets of each place; the same mix as big stage 1 (birds on 5 and 13, coins on 7, beetles on
# 10 and 16, bosses on 9, 14 and 18).
KIND_OF = [b.kind for b in BASE]
PALETTE = [1, 2, 3, 4, 5, 6, 7, 8]


def _colours(big, place, count):
    start = (big * 3 + place) % len(PALETTE)
    return [PALETTE[(start + i) % len(PALETTE)] for i in range(count)]


def _waves(base_path, grow):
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
    placed as `placement` says."""
    fig = FIGURES[name]
    base = BASE[place - 1]
    if len(base.paths) != len(fig.paths):
        base = BASE[11] if len(fig.paths) == 2 else BASE[16]
    paths = [dataclasses.replace(base.paths[i], shape=spline(*moved(p, placement)), over=fig.over if i == 0 else ())
             for i, p in enumerate(fig.paths)]
    kind = KIND_OF[place - 1]
    boss = None
    if kind in (1, 2):
        if fig.boss is None:
            raise SystemExit("later stages: figure %s has no boss place for a boss stage" % name)
        boss = Boss(1, moved_pt(fig.boss, placement), [1], scale=0.7)
    return dataclasses.replace(base, paths=paths, gun=tuple(int(v) for v in moved_pt(fig.gun, placement)),
                               stones=[], stone_limit=0, chest_places=[], kill_boss=boss if kind == 1 else None,
                               save_boss=boss if kind == 2 else None)


def make(big, place):
    """The stage at `place` of big stage `big`, on the figure its island names for it."""
    name, placement = PLACES[big][place]
    st = _make(big, place, _on_figure(name, place, placement))
    problems = lay_out(st).problems
    if problems:
        raise SystemExit("later stages: %s (%s) does not fit stage %d: %s" % (name, placement, st.sid,
                                                                             "; ".join(problems)))
    return st


def _make(big, place, base):
    """The plan of this place applied to a base stage that stands on its figure."""
    sid = (big - 1) * 18 + place
    kind = KIND_OF[place - 1]
    speed = plan.speed(big, place, len(base.paths))
    # A bird or coin ball is one more kind of ball in the chain.
    ncol = plan.colour_count(big, place) - (1 if kind in (3, 7) else 0)
    colours = _colours(big, place, ncol)
    base_balls = sum(w.balls for p in base.paths for w in p.waves)
    grow = plan.balls(big, place) / base_balls if kind == 0 else 1.0 + 0.1 * (big - 1)
    if len(base.paths) == 2:
        grow *= 0.75  # two chains at once
    paths = [dataclasses.replace(p, waves=_waves(p, grow), out_dis=max(0, p.out_dis - (big - 1) // 2),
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
    return st


def stages():
    return [make(big, place) for big in range(2, 7) for place in range(1, 19)]
