"""Turns a stage description into what the stage file and pictures need: roads with z-orders,
bridge masks at crossings, decoration and chest places; and checks the stage design rules."""
import math
import random
from dataclasses import dataclass, field

import numpy as np

from curves import crossings, resample, road_points
from model import GUN_CLEAR, OVER, ROAD_TOP, ROAD_WIDTH, SCREEN_W, UNDER

BRIDGE_HALF = 56       # steps of the over road on each side of a crossing that run at the top z-order
MASK_RADIUS = 44       # balls of the under road this near the crossing are hidden from shots
# Screen parts the road keeps out of (x0, y0, x1, y1, target kinds or None for all): the gun's
# energy bar on the right edge, the item buttons in the bottom-right corner, and the counter of a
# counted target (birds, beetles, coins) below the top-left of the heads-up display.
ENERGY_BAR = (732, 150, 800, 360, None)
ITEM_BUTTONS = (528, 0, 800, 86, None)
TARGET_COUNTER = (28, 372, 242, 480, (3, 4, 7))
KEEP_OUT = (ENERGY_BAR, ITEM_BUTTONS, TARGET_COUNTER)


@dataclass
class Crossing:
    centre: tuple
    over: tuple            # (path index, dense index) of the pass on top
    under: tuple
    angle: float           # degrees between the two passes


@dataclass
class Layout:
    dense: list                              # per path: points one step apart
    roads: list                              # per path: [(z, [(x, y) ints])]
    crossings: list = field(default_factory=list)
    decor: list = field(default_factory=list)     # (name, scale, flip, x, y, rotate)
    chest: list = field(default_factory=list)
    anims: list = field(default_factory=list)     # (x, y)
    problems: list = field(default_factory=list)


def _over_windows(n, centres):
    wins = sorted((max(0, c - BRIDGE_HALF), min(n - 1, c + BRIDGE_HALF)) for c in centres)
    merged = []
    for a, b in wins:
        if merged and a <= merged[-1][1] + 10:
            merged[-1] = (merged[-1][0], max(b, merged[-1][1]))
        else:
            merged.append((a, b))
    return merged


def _roads(dense, windows):
    """Consecutive roads; each starts on the last point of the one before so the path stays whole."""
    cuts = []
    at = 0
    for a, b in windows:
        if a > at:
            cuts.append((UNDER, at, a))
        cuts.append((OVER, a, b))
        at = b
    if at < len(dense) - 1:
        cuts.append((UNDER, at, len(dense) - 1))
    return [(z, road_points(dense[a:b + 1])) for z, a, b in cuts]


def _find_crossings(stage, dense):
    found = []
    coarse = [resample(d, 3.0) for d in dense]
    for pi, c in enumerate(coarse):
        for k, (i, j) in enumerate(crossings(c, c, same=True, gap=40)):
            later_under = k in stage.paths[pi].over
            a, b = (i, j) if later_under else (j, i)
            found.append(((pi, a * 3), (pi, b * 3), c[i], c[i + 1], c[j], c[j + 1]))
    if len(coarse) == 2:
        for i, j in crossings(coarse[1], coarse[0]):
            found.append(((1, i * 3), (0, j * 3), coarse[1][i], coarse[1][i + 1],
                          coarse[0][j], coarse[0][j + 1]))
    out = []
    for over, under, p, q, r, s in found:
        ang = abs(math.degrees(math.atan2(q[1] - p[1], q[0] - p[0]) - math.atan2(s[1] - r[1], s[0] - r[0]))) % 180
        ang = min(ang, 180 - ang)
        cx, cy = dense[over[0]][over[1]]
        out.append(Crossing((cx, cy), over, under, ang))
    return out


def _check_path(stage, lay, pi, d):
    """Length, gun clearance, screen edges, the heads-up display and the hole of one path."""
    P = lay.problems
    two = len(stage.paths) == 2
    lo, hi = (1150, 4000) if two else (2000 - 80 * (stage.big - 1), 6000)
    if not lo <= len(d) <= hi:
        P.append("path %d: visible length %d outside %d..%d" % (pi, len(d), lo, hi))
    arr = np.array(d)
    dg = np.hypot(arr[:, 0] - stage.gun[0], arr[:, 1] - stage.gun[1]).min()
    if dg < GUN_CLEAR + 4:
        P.append("path %d: %.0f points from the gun" % (pi, dg))
    if arr[:, 0].min() < 0 or arr[:, 0].max() > SCREEN_W or arr[:, 1].min() < 0 or arr[:, 1].max() > ROAD_TOP:
        P.append("path %d: leaves the screen or enters the top band" % pi)
    body = arr[60:]  # the lead-in may come from a screen edge
    if body[:, 0].min() < 20 or body[:, 0].max() > SCREEN_W - 20 or body[:, 1].min() < 20:
        P.append("path %d: runs along the screen edge" % pi)
    hx, hy = d[-1]
    for x0, y0, x1, y1, kinds in KEEP_OUT:
        if kinds and stage.kind not in kinds:
            continue
        inside = (body[:, 0] > x0) & (body[:, 0] < x1) & (body[:, 1] > y0) & (body[:, 1] < y1)
        if inside.any():
            k = int(np.argmax(inside))
            P.append("path %d: runs under the heads-up display at (%d, %d)" % ((pi,) + tuple(body[k])))
        if x0 - 30 < hx < x1 + 30 and y0 - 30 < hy < y1 + 30:
            P.append("path %d: hole (%d, %d) under the heads-up display" % (pi, hx, hy))
    if hx < 70 or hx > SCREEN_W - 70 or hy < 60 or hy > 380:
        P.append("path %d: hole (%d, %d) too near the edge" % (pi, hx, hy))
    # A hole picture (80 points wide) must not lie on another stretch of road.
    for pj, e in enumerate(lay.dense):
        other = np.array(e if pj != pi else e[:-140])
        if len(other) and np.hypot(other[:, 0] - hx, other[:, 1] - hy).min() < 52:
            P.append("path %d: hole (%d, %d) sits on a road" % (pi, hx, hy))


def _check_things(stage, lay):
    """Bridges far from the path ends and steep enough; stones and bosses off the road."""
    P = lay.problems
    for c in lay.crossings:
        for pi, idx in (c.over, c.under):
            if len(lay.dense[pi]) - idx < 600 or idx < 150:
                P.append("crossing at (%d, %d) too near a path end" % c.centre)
        if c.angle < 35:
            P.append("crossing at (%d, %d) too flat (%.0f deg)" % (c.centre + (c.angle,)))
    allp = np.array([p for d in lay.dense for p in d[::3]])
    things = [("stone", s, 42) for s in stage.stones]
    things += [("boss", b.pos, 80 * b.scale) for b in (stage.kill_boss, stage.save_boss) if b]
    for what, (x, y), clear in things:
        if what == "boss" and any(x0 - 60 < x < x1 + 60 and y0 - 60 < y < y1 + 60
                                  for x0, y0, x1, y1, _ in (ENERGY_BAR, ITEM_BUTTONS)):
            P.append("boss at (%d, %d) over the item buttons or the energy bar" % (x, y))
        d = np.hypot(allp[:, 0] - x, allp[:, 1] - y).min()
        if d < clear:
            P.append("%s at (%d, %d) only %.0f from a road" % (what, x, y, d))
        if math.hypot(x - stage.gun[0], y - stage.gun[1]) < 60 + clear:
            P.append("%s at (%d, %d) too near the gun" % (what, x, y))


def _check_spacing(lay):
    """Roads that touch without crossing make an unreadable groove: apart from the bridges, two
    stretches more than 90 steps apart along the paths keep a groove and its rims between them."""
    pts, owner = [], []
    for pi, d in enumerate(lay.dense):
        for k in range(0, len(d), 4):
            pts.append(d[k])
            owner.append((pi, k))
    arr = np.array(pts)
    own = np.array(owner)
    near_cross = np.zeros(len(arr), bool)
    for c in lay.crossings:
        near_cross |= np.hypot(arr[:, 0] - c.centre[0], arr[:, 1] - c.centre[1]) < 80
    for i in range(len(arr)):
        d = np.hypot(arr[i + 1:, 0] - arr[i, 0], arr[i + 1:, 1] - arr[i, 1])
        far = (own[i + 1:, 0] != own[i, 0]) | (np.abs(own[i + 1:, 1] - own[i, 1]) > 90)
        bad = far & (d < ROAD_WIDTH + 6) & ~near_cross[i + 1:] & ~near_cross[i]
        if bad.any():
            j = int(np.argmax(bad))
            lay.problems.append("roads too close near %s / %s (%.0f)" % (
                tuple(arr[i].round()), tuple(arr[i + 1 + j].round()), d[j]))
            return


def _check(stage, lay):
    if len(stage.paths) == 2 and sum(len(d) for d in lay.dense) < 2400:
        lay.problems.append("two paths shorter than 2400 steps together")
    for pi, d in enumerate(lay.dense):
        _check_path(stage, lay, pi, d)
    _check_things(stage, lay)
    _check_spacing(lay)


def _free_spots(stage, lay, rng, count, clear, min_between, avoid=()):
    """Places at least `clear` points from every road, away from the gun, holes and each other."""
    allp = np.array([p for d in lay.dense for p in d[::3]])
    holes = [d[-1] for d in lay.dense]
    spots = []
    cands = [(x, y) for y in range(40, 400, 12) for x in range(40, 761, 12)]
    rng.shuffle(cands)
    for x, y in cands:
        if len(spots) >= count:
            break
        if np.hypot(allp[:, 0] - x, allp[:, 1] - y).min() < clear:
            continue
        if math.hypot(x - stage.gun[0], y - stage.gun[1]) < 110:
            continue
        if any(math.hypot(x - hx, y - hy) < 80 for hx, hy in holes):
            continue
        if any(math.hypot(x - a, y - b) < min_between for a, b in list(spots) + list(avoid)):
            continue
        if any(math.hypot(x - b.pos[0], y - b.pos[1]) < 130 for b in (stage.kill_boss, stage.save_boss) if b):
            continue  # the boss is a big picture
        if any(x0 - 40 < x < x1 + 40 and y0 - 40 < y < y1 + 40 for x0, y0, x1, y1, _ in KEEP_OUT):
            continue
        spots.append((x, y))
    return spots


def lay_out(stage):
    dense = [resample(p.shape, 1.0) for p in stage.paths]
    lay = Layout(dense=dense, roads=[])
    lay.crossings = _find_crossings(stage, dense)
    for pi, d in enumerate(dense):
        centres = [c.over[1] for c in lay.crossings if c.over[0] == pi]
        lay.roads.append(_roads(d, _over_windows(len(d), centres)))
    _check(stage, lay)
    rng = random.Random(stage.sid * 7919)
    avoid = list(stage.stones) + ([stage.kill_boss.pos] if stage.kill_boss else []) + \
        ([stage.save_boss.pos] if stage.save_boss else [])
    if stage.chest_places:
        lay.chest = list(stage.chest_places)
    else:
        lay.chest = _free_spots(stage, lay, rng, 3, 48, 120, avoid)
        if not lay.chest:
            lay.chest = _free_spots(stage, lay, rng, 1, 30, 60, avoid)
    avoid += lay.chest
    spots = _free_spots(stage, lay, rng, stage.decor, 58, 85, avoid)
    for k, (x, y) in enumerate(spots):
        kind = rng.randrange(1, 9)
        lay.decor.append(("Deco_%d_%d.png" % (stage.big, kind), round(rng.uniform(0.5, 0.7), 2),
                          rng.randrange(2), x, y, 0.0))
    avoid += spots
    lay.anims = _free_spots(stage, lay, rng, stage.animations, 60, 90, avoid)
    if not lay.chest:
        lay.problems.append("no place for the random award chest")
    return lay
