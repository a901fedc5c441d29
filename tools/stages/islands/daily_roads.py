"""The daily boss stages' arenas: one boss a day, each on a figure of its own in the look of the
island the boss comes from (daily stage n takes island n's look)."""
import math

from catalogue import _fan, fig, walk
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401


def _oval(cx, cy, rx, ry, a0, a1, every=12):
    n = max(3, int(abs(math.radians(a1 - a0)) * (rx + ry) / 2 / every))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


# 4, the snowfield: a skater's eight, up from the bottom through the crossing, round the gun's
# loop, back over the crossing and round the boss's loop.
fig("Skater's eight", 4, [(330, 0), (352, 80), (400, 200), (450, 290), (520, 356), (604, 378), (684, 340), (718, 250),
                         (694, 156), (616, 104), (530, 110), (464, 150), (400, 214), (340, 290), (270, 356), (190, 386),
                         (104, 360), (54, 280), (56, 176), (100, 92), (176, 54), (250, 66), (304, 116), (320, 190)],
    gun=(600, 244), boss=(200, 220))



def _knot(cx, cy, sx, sy, t0, t1, n=80):
    """A trefoil knot's shadow from angle t0 to t1 (radians): three leaves round (cx, cy)."""
    return [(cx + sx * (math.sin(t) + 2 * math.sin(2 * t)), cy + sy * (math.cos(t) - 2 * math.cos(2 * t)))
            for t in (t0 + (t1 - t0) * i / n for i in range(n + 1))]


# 5, the volcano: a lava knot tied round the boss; its end runs off to ring the gun.
fig("Lava trefoil", 5, [(800, 392), (650, 394), (560, 384)] + _knot(300, 236, 80, 58, math.pi / 3 + 0.2, math.pi / 3 + 2 * math.pi - 0.25)
    + [(560, 300), (650, 320), (706, 250), (690, 160), (620, 120), (556, 160)],
    gun=(626, 226), boss=(300, 236))


# 2, the autumn wood: an aster of five petals round the boss, drawn in one stroke from the bottom.
fig("Aster", 2, [(0, 30), (150, 26)] + _fan(320, 212, [250, 215, 180, 145, 110, 75, 40, 5, -30], 100, 236, 142),
    gun=(684, 226), boss=(320, 212))

def _row(x0, x1, y, bulge, cx=380, width=150, every=30):
    """A furrow from x0 to x1 at height y, bowed by `bulge` round a hill at cx."""
    n = max(3, int(abs(x1 - x0) / every))
    return [(x0 + (x1 - x0) * i / n, y + bulge * math.exp(-((x0 + (x1 - x0) * i / n - cx) / width) ** 2))
            for i in range(n + 1)]


# 1, the meadow: furrows ploughed round a hill, the boss on its top and the gun by the headland.
fig("Hill furrows", 1, [(800, 392)] + _row(700, 110, 392, 0) + arcs((110, 346, 46, 90, 270))[1:-1] + _row(110, 640, 300, 42)
    + arcs((640, 225, 75, 90, -90))[1:-1] + _row(640, 110, 150, -40) + arcs((110, 106, 44, 90, 270))[1:-1]
    + _row(110, 480, 62, 0), gun=(640, 225), boss=(380, 225))


def _saw(x0, x1, lo, hi, teeth, lo_right=None):
    """A gully's zig-zag from x0 to x1 between heights lo and hi (lo_right: lo at x1)."""
    lo_right = lo if lo_right is None else lo_right
    out = []
    for i in range(2 * teeth + 1):
        x = x0 + (x1 - x0) * i / (2 * teeth)
        low = lo + (lo_right - lo) * i / (2 * teeth)
        out.append((x, hi if i % 2 else low))
    return out


# 3, the canyon: zig-zag gullies along the rims of a mesa where the boss stands, the gun below
# the far cliff.
fig("Mesa", 3, [(0, 330)] + _saw(40, 700, 300, 396, 5) + [(714, 250), (690, 170)]
    + [(640 - 60 * i, 150 if i % 2 == 0 else (96, 50, 40, 40)[i // 2]) for i in range(9)],
    gun=(560, 226), boss=(240, 222))

def _strokes(*corners, every=40):
    """Straight strokes through the corners, a point every `every` so the spline keeps them straight."""
    out = []
    for (ax, ay), (bx, by) in zip(corners, corners[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / every))
        out += [(ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n)]
    return out + [corners[-1]]


# 6, the crystal caves: a cut gem drawn edge by edge, crown, table and pavilion, then its girdle and
# one facet; the boss sits in the pavilion, the gun outside the stone.
fig("Cut gem arena", 6, [(0, 110), (34, 170), (48, 240)] + _strokes((60, 300), (180, 394), (480, 394), (616, 300), (340, 34), (130, 250))
    + [(160, 282)] + _strokes((200, 292), (420, 292)) + [(456, 276), (458, 242)] + _strokes((438, 206), (344, 140)),
    gun=(684, 206), boss=(262, 212))

# daily stage n: (figure, placement); the boss and the gun stand where the figure says.
PLACES = {1: ("Hill furrows", "as"), 2: ("Aster", "as"), 3: ("Mesa", "as"), 4: ("Skater's eight", "as"),
          5: ("Lava trefoil", "as"), 6: ("Cut gem arena", "as")}
