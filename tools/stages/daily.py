"""The daily boss stages: one boss a day, each on an arena of its own in its island's look
(islands/daily_roads.py), fast and with five colours."""
import dataclasses

from big1 import STAGES as BASE
from catalogue import FIGURES, moved, moved_pt
from curves import spline
from islands import DAILY_PLACES
from model import Boss, Wave

# (boss, the big-stage-1 boss stage whose chest and items it keeps, colours, speed)
DAILY = [(1, 18, [1, 2, 3, 4, 6], 0.7),
         (2, 14, [2, 3, 5, 6, 7], 0.8),
         (3, 9, [1, 3, 4, 5, 8], 0.9),
         (4, 18, [2, 4, 6, 7, 8], 1.0),
         (5, 14, [1, 3, 5, 6, 7], 1.0),
         (6, 9, [2, 4, 5, 7, 8], 1.2)]


def stages():
    out = []
    for n, (boss, shape, colours, speed) in enumerate(DAILY, start=1):
        base = BASE[shape - 1]
        pos = (base.kill_boss or base.save_boss).pos
        if n in DAILY_PLACES:
            base, pos = _on_figure(base, *DAILY_PLACES[n])
        paths = [dataclasses.replace(p, waves=[Wave(num=26), Wave(num=24)], out_dis=1, fast_dis=10)
                 for p in base.paths]
        out.append(dataclasses.replace(
            base, sid=n, kind=1, colours=colours, speed=speed, paths=paths, hole_limit=1,
            kill_boss=Boss(boss, pos, colours[:3], scale=0.7), save_boss=None, award=(2, 5),
            three_star=0, boss_speed_bugs=24.0, add_every_time=0.05, note="daily boss", theme=boss,
            name="Daily Boss %d" % n))
    return out


def _on_figure(base, name, placement):
    """The base stage with its road and gun from a catalogue arena, and where its boss stands."""
    fig = FIGURES[name]
    paths = [dataclasses.replace(base.paths[0], shape=spline(*moved(p, placement)), over=fig.over if i == 0 else ())
             for i, p in enumerate(fig.paths)]
    return (dataclasses.replace(base, paths=paths, gun=moved_pt(fig.gun, placement), stones=[], stone_limit=0,
                                chest_places=[]), moved_pt(fig.boss, placement))
