"""When two stages show the same road figure, read from the road points alone.

Two layouts are the same figure when, under one of the eight symmetries of the square (mirror,
flip, quarter turns) and one alignment (their boxes' centres, their starts or their holes),
at least 80 % of the points of the shorter road lie within SAME_WITHIN points of the longer one.
So a road trimmed at either end, mirrored, flipped or moved is still the figure it came from; a
figure counts as new only where a fifth of its road or more runs at least a road's width away
from every other. Two-path layouts are compared as the union of their roads, and only with other
two-path layouts."""
import math

import numpy as np

SAME_WITHIN = 18.0     # points: about a ball's radius (the spacing is 34)
SAME_SHARE = 0.80
CELL = 5.0             # grid cell of the reach masks, points
EVERY = 6              # compare every 6th path step

# The eight symmetries as 2 x 2 matrices (y up; any centre, the alignment handles it).
SYMMETRIES = [np.array(m, float) for m in (
    ((1, 0), (0, 1)), ((-1, 0), (0, 1)), ((1, 0), (0, -1)), ((-1, 0), (0, -1)),
    ((0, 1), (1, 0)), ((0, -1), (1, 0)), ((0, 1), (-1, 0)), ((0, -1), (-1, 0)))]

_GRID = (-500.0, -500.0, 1300.0, 1000.0)   # covers a layout turned a quarter about any point of it


def resample(pts, step=1.0):
    """Points `step` apart along a polyline."""
    out = [tuple(pts[0])]
    carry = 0.0
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        seg = math.hypot(bx - ax, by - ay)
        d = step - carry
        while d <= seg:
            out.append((ax + (bx - ax) * d / seg, ay + (by - ay) * d / seg))
            d += step
        carry = seg - (d - step) if seg else carry
    return out


class Shape:
    """A layout ready for comparison: its sampled points and a mask of everything within
    SAME_WITHIN of its roads."""

    def __init__(self, paths):
        self.paths = [np.array(p, float) for p in paths]
        self.points = np.concatenate([p[::EVERY] for p in self.paths])
        self.count = len(self.paths)
        self.length = sum(len(p) for p in self.paths)
        lo = self.points.min(axis=0)
        hi = self.points.max(axis=0)
        self.centre = (lo + hi) / 2
        self.start = self.paths[0][0]
        self.end = self.paths[0][-1]
        # The mask is kept round the screen's middle, wherever the layout lies.
        self.offset = np.array((400.0, 240.0)) - self.centre
        x0, y0, x1, y1 = _GRID
        w, h = int((x1 - x0) / CELL), int((y1 - y0) / CELL)
        mask = np.zeros((h, w), bool)
        r = int(math.ceil(SAME_WITHIN / CELL))
        offs = [(dx, dy) for dx in range(-r, r + 1) for dy in range(-r, r + 1)
                if math.hypot(dx, dy) * CELL <= SAME_WITHIN]
        dense = np.concatenate([p[::2] for p in self.paths]) + self.offset
        ix = ((dense[:, 0] - x0) / CELL).astype(int)
        iy = ((dense[:, 1] - y0) / CELL).astype(int)
        for dx, dy in offs:
            mask[np.clip(iy + dy, 0, h - 1), np.clip(ix + dx, 0, w - 1)] = True
        self.mask = mask

    def covers(self, pts):
        """Share of the points within reach of this layout's roads."""
        x0, y0, x1, y1 = _GRID
        pts = pts + self.offset
        ix = np.floor((pts[:, 0] - x0) / CELL).astype(int)
        iy = np.floor((pts[:, 1] - y0) / CELL).astype(int)
        h, w = self.mask.shape
        inside = (ix >= 0) & (ix < w) & (iy >= 0) & (iy < h)
        hit = np.zeros(len(pts), bool)
        hit[inside] = self.mask[iy[inside], ix[inside]]
        return hit.mean()


def match(a, b, symmetries=SYMMETRIES, aligned=True):
    """The best share of the shorter layout's points that lie on the longer one, over the
    symmetries and alignments; with aligned False, only as they stand on the screen."""
    if a.count != b.count:
        return 0.0
    short, long_ = (a, b) if a.length <= b.length else (b, a)
    best = 0.0
    for m in symmetries:
        turned = short.points @ m.T
        if not aligned:
            best = max(best, long_.covers(turned))
            continue
        for mine, theirs in ((short.centre, long_.centre), (short.start, long_.start), (short.end, long_.end),
                             (short.start, long_.end), (short.end, long_.start)):
            best = max(best, long_.covers(turned - mine @ m.T + theirs))
            if best >= SAME_SHARE:
                return best
    return best


def same(a, b):
    return match(a, b) >= SAME_SHARE


def looks_alike_on_screen(a, b):
    """The two layouts cover each other where they stand, without any symmetry: the same road."""
    return match(a, b, SYMMETRIES[:1], aligned=False) >= SAME_SHARE


def clusters(shapes):
    """Groups of layouts that are the same figure (joined transitively), as lists of indices."""
    n = len(shapes)
    parent = list(range(n))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i
    for i in range(n):
        for j in range(i + 1, n):
            if root(i) != root(j) and same(shapes[i], shapes[j]):
                parent[root(j)] = root(i)
    groups = {}
    for i in range(n):
        groups.setdefault(root(i), []).append(i)
    return sorted(groups.values())
