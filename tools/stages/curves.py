"""Path shapes: Catmull-Rom splines, arcs and lines joined into one polyline, plus the
resampling the game applies (points one step apart) so lengths here are path steps."""
import math


def _catmull(p0, p1, p2, p3, n):
    """n points of the centripetal Catmull-Rom segment p1 -> p2 (p1 included, p2 not)."""
    def tj(ti, a, b):
        return ti + max(math.hypot(b[0] - a[0], b[1] - a[1]), 1e-6) ** 0.5
    t0 = 0.0
    t1 = tj(t0, p0, p1)
    t2 = tj(t1, p1, p2)
    t3 = tj(t2, p2, p3)
    out = []
    for i in range(n):
        t = t1 + (t2 - t1) * i / n
        def lerp(a, b, ta, tb):
            w = (t - ta) / (tb - ta)
            return (a[0] + (b[0] - a[0]) * w, a[1] + (b[1] - a[1]) * w)
        a1 = lerp(p0, p1, t0, t1)
        a2 = lerp(p1, p2, t1, t2)
        a3 = lerp(p2, p3, t2, t3)
        b1 = lerp(a1, a2, t0, t2)
        b2 = lerp(a2, a3, t1, t3)
        out.append(lerp(b1, b2, t1, t2))
    return out


def spline(*pts, step=2.0):
    """A smooth curve through every given point (the ends are passed through too)."""
    pts = [tuple(map(float, p)) for p in pts]
    if len(pts) < 2:
        return pts
    ext = [(2 * pts[0][0] - pts[1][0], 2 * pts[0][1] - pts[1][1])] + pts + \
          [(2 * pts[-1][0] - pts[-2][0], 2 * pts[-1][1] - pts[-2][1])]
    out = []
    for i in range(1, len(ext) - 2):
        seg = math.hypot(ext[i + 1][0] - ext[i][0], ext[i + 1][1] - ext[i][1])
        out += _catmull(ext[i - 1], ext[i], ext[i + 1], ext[i + 2], max(2, int(seg / step)))
    out.append(pts[-1])
    return out


def arc(cx, cy, r, a0, a1, step=2.0):
    """An arc of radius r around (cx, cy) from angle a0 to a1 (degrees, counter-clockwise
    when a1 > a0, y up as on the stage)."""
    n = max(2, int(abs(math.radians(a1 - a0)) * r / step))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def spiral(cx, cy, r0, r1, a0, a1, step=2.0, squash=1.0):
    """A spiral whose radius goes from r0 to r1 while the angle goes from a0 to a1 (degrees);
    squash < 1 flattens it vertically to fit the wide screen."""
    turn = abs(math.radians(a1 - a0))
    n = max(2, int(turn * max(r0, r1) / step))
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + (a1 - a0) * f)
        r = r0 + (r1 - r0) * f
        out.append((cx + r * math.cos(a), cy + squash * r * math.sin(a)))
    return out


def line(x0, y0, x1, y1, step=2.0):
    n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
    return [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n + 1)]


def join(*parts):
    """Concatenates pieces; a piece that starts where the last ended drops its duplicate point."""
    out = []
    for part in parts:
        for p in part:
            if out and math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) < 0.5:
                continue
            out.append(p)
    return out


def resample(pts, spacing=1.0):
    """Points `spacing` apart along the polyline: the stage's path steps."""
    if len(pts) < 2:
        return list(pts)
    out = [pts[0]]
    carry = 0.0
    for i in range(1, len(pts)):
        ax, ay = pts[i - 1]
        bx, by = pts[i]
        seg = math.hypot(bx - ax, by - ay)
        d = spacing - carry
        while d <= seg:
            out.append((ax + (bx - ax) * d / seg, ay + (by - ay) * d / seg))
            d += spacing
        carry = seg - (d - spacing)
    return out


def road_points(pts, tolerance=0.5, longest=30.0):
    """The integer points the stage file needs for a stretch of path: the Douglas-Peucker points of
    its steps (none further than `tolerance` from the line between the points kept around it),
    rounded. No segment grows past `longest`: the game resamples a segment in steps of its
    length / 2000, so a step comes out up to that much longer than one point. The ends stay."""
    dense = resample(pts, 1.0)
    keep = [False] * len(dense)
    keep[0] = keep[-1] = True
    todo = [(0, len(dense) - 1)]
    while todo:
        a, b = todo.pop()
        if b - a < 2:
            continue
        (ax, ay), (bx, by) = dense[a], dense[b]
        dx, dy = bx - ax, by - ay
        chord = math.hypot(dx, dy)
        worst, at = -1.0, a + 1
        for i in range(a + 1, b):
            px, py = dense[i]
            d = abs(dx * (py - ay) - dy * (px - ax)) / chord if chord else math.hypot(px - ax, py - ay)
            if d > worst:
                worst, at = d, i
        if worst > tolerance:
            cuts = [at]
        elif chord > longest:
            n = math.ceil(chord / longest)
            cuts = [a + (b - a) * k // n for k in range(1, n)]
        else:
            continue
        for at in cuts:
            keep[at] = True
        ends = [a] + cuts + [b]
        todo += zip(ends, ends[1:])
    out = []
    for (x, y), k in zip(dense, keep):
        p = (int(round(x)), int(round(y)))
        if k and (not out or p != out[-1]):
            out.append(p)
    return out


def length(pts):
    return sum(math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
               for i in range(1, len(pts)))


def crossings(a, b, same=False, gap=60):
    """Index pairs (i, j) where segment i of a crosses segment j of b; for one path with itself
    (same) pairs closer than `gap` points along the path are ignored."""
    found = []
    for i in range(len(a) - 1):
        p, q = a[i], a[i + 1]
        minx, maxx = min(p[0], q[0]), max(p[0], q[0])
        miny, maxy = min(p[1], q[1]), max(p[1], q[1])
        for j in range(i + gap if same else 0, len(b) - 1):
            r, s = b[j], b[j + 1]
            if max(r[0], s[0]) < minx or min(r[0], s[0]) > maxx or \
               max(r[1], s[1]) < miny or min(r[1], s[1]) > maxy:
                continue
            d = (q[0] - p[0]) * (s[1] - r[1]) - (q[1] - p[1]) * (s[0] - r[0])
            if abs(d) < 1e-9:
                continue
            t = ((r[0] - p[0]) * (s[1] - r[1]) - (r[1] - p[1]) * (s[0] - r[0])) / d
            u = ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])) / d
            if 0 <= t < 1 and 0 <= u < 1:
                found.append((i, j))
    return found
