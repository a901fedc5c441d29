"""Control-point builders for the usual path figures; a stage joins them and smooths the whole
with one spline, so every figure meets the next without a kink."""
import math

from curves import join


def ellipse_pts(cx, cy, ax0, ay0, ax1, ay1, a0, turns, ccw=True, every=30, wobble=0.0, lobes=0):
    """Points of a spiral on ellipses shrinking (or growing) from radii (ax0, ay0) to (ax1, ay1),
    starting at angle a0 (degrees), going `turns` times round; wobble > 0 adds `lobes` bulges."""
    n = max(2, int(abs(turns) * 360 / every))
    sgn = 1 if ccw else -1
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + sgn * turns * 360 * f)
        k = 1.0 + wobble * math.sin(lobes * a) if lobes else 1.0
        ax = (ax0 + (ax1 - ax0) * f) * k
        ay = (ay0 + (ay1 - ay0) * f) * k
        out.append((cx + ax * math.cos(a), cy + ay * math.sin(a)))
    return out


def zigzag_pts(x0, x1, rows, amp=0.0, waves=1.5, every=60):
    """Rows (y values) run alternately left-right and right-left between x0 and x1, with U-turns;
    amp bends each row into a gentle wave."""
    out = []
    for r, y in enumerate(rows):
        xs = [x0 + (x1 - x0) * i / int((x1 - x0) / every) for i in range(int((x1 - x0) / every) + 1)]
        if r % 2:
            xs = xs[::-1]
        for x in xs:
            out.append((x, y + amp * math.sin((x - x0) / (x1 - x0) * waves * 2 * math.pi + r)))
    return out


def mirror(pts, cx=400):
    return [(2 * cx - x, y) for x, y in pts]


def snake_pts(rows, x0, x1, left_first=True, amp=0.0, waves=1.0, every=50, lead=None, last_end=None):
    """Rows (y values, top to bottom or any order) joined by half-circle turns beyond x0 / x1;
    the first row runs left to right when left_first. amp bends the rows into waves.
    lead: an extra first point (the screen edge the path comes from); last_end: where the last
    row stops (it runs the full width otherwise)."""
    out = [lead] if lead else []
    for r, y in enumerate(rows):
        n = max(2, int((x1 - x0) / every))
        xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
        forward = (r % 2 == 0) == left_first
        if not forward:
            xs = xs[::-1]
        if last_end is not None and r == len(rows) - 1:
            xs = [x for x in xs if (x <= last_end if forward else x >= last_end)]
        for x in xs:
            out.append((x, y + amp * math.sin((x - x0) / (x1 - x0) * waves * 2 * math.pi + r * 1.7)))
        if r + 1 < len(rows):
            y2 = rows[r + 1]
            cy, rad = (y + y2) / 2, abs(y - y2) / 2
            ex = x1 if forward else x0
            side = 1 if forward else -1
            down = -1 if y2 < y else 1
            for k in range(1, 6):
                a = math.pi * k / 6
                out.append((ex + side * rad * math.sin(a), cy - down * rad * math.cos(a)))
    return out


def columns_pts(cols, y0, y1, bottom_first=True, amp=0.0, waves=1.0, every=50, lead=None):
    """snake_pts turned on its side: columns (x values) joined by half-circle turns."""
    rows = snake_pts(cols, y0, y1, bottom_first, amp, waves, every)
    out = [lead] if lead else []
    return out + [(y, x) for x, y in rows]


def meander_pts(xs, turns, start, end_y, every=50):
    """Columns at xs joined by half-circle turns: column i runs from the turn before it (or `start`
    for the first) to turns[i], the height of the turn into column i + 1; the last column ends at
    end_y. start is the lead-in point (an edge), below or above the first column."""
    out = [start]
    y = start[1]
    for i, x in enumerate(xs):
        top = turns[i] if i < len(turns) else end_y
        n = max(2, int(abs(top - y) / every))
        out += [(x, y + (top - y) * k / n) for k in range(n + 1)]
        if i < len(turns):
            nx = xs[i + 1]
            rad = abs(nx - x) / 2
            cx = (x + nx) / 2
            up = top > y
            for k in range(1, 6):
                a = math.pi * k / 6
                out.append((cx - (nx - x) / 2 * math.cos(a), top + (1 if up else -1) * rad * math.sin(a)))
            y = top
    return join(out)
