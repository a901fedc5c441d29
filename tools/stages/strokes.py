"""Control-point builders for road figures beyond the basic rows, columns and spirals of shapes.py:
waves, arcs, rounded boxes, roses and corner columns. Each returns control points (y up, design points);
a figure joins them with its lead-in and one spline smooths the whole."""
import math


def _n(length, every):
    return max(3, int(length / every))


def wave(x0, x1, y, amp, periods, phase=0.0, every=30):
    """A sine wave from x0 to x1 (either way) around height y."""
    n = _n(abs(x1 - x0), every)
    return [(x0 + (x1 - x0) * i / n, y + amp * math.sin(2 * math.pi * periods * i / n + phase)) for i in range(n + 1)]




def rose(cx, cy, rx0, ry0, rx1, ry1, a0, turns, petals, depth, cw=True, every=10):
    """A spiral whose radius swells `petals` times a turn by `depth` (a fraction): a flower."""
    n = _n(abs(turns) * 360, every)
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + sgn * turns * 360 * f)
        k = 1.0 + depth * math.cos(petals * (a - math.radians(a0)))
        out.append((cx + (rx0 + (rx1 - rx0) * f) * k * math.cos(a), cy + (ry0 + (ry1 - ry0) * f) * k * math.sin(a)))
    return out


def box_spiral(cx, cy, w0, h0, w1, h1, a0, turns, cw=True, square=6.0, every=8):
    """A spiral on rounded rectangles (a superellipse of exponent `square`), from half-sizes
    (w0, h0) to (w1, h1)."""
    n = _n(abs(turns) * 360, every)
    sgn = -1 if cw else 1
    out = []
    for i in range(n + 1):
        f = i / n
        a = math.radians(a0 + sgn * turns * 360 * f)
        c, s = math.cos(a), math.sin(a)
        r = (abs(c) ** square + abs(s) ** square) ** (-1 / square)
        out.append((cx + (w0 + (w1 - w0) * f) * r * c, cy + (h0 + (h1 - h0) * f) * r * s))
    return out




def arcs(*pieces, every=12):
    """Circular arcs joined end to end: each piece (cx, cy, r, a0, a1) in degrees, y up."""
    out = []
    for cx, cy, r, a0, a1 in pieces:
        n = _n(abs(math.radians(a1 - a0)) * r, every)
        out += [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    return out











# ---- Columns for the left and right of the screen ---------------------------------------------
# Left columns start at the bottom-left corner; right columns keep below the energy bar's edge
# (x 712) and above the item buttons (y 106 right of x 520).

def left_columns(xs, wobble=0.0, top=406):
    """Columns from the bottom-left corner; an odd count leaves along the top, an even one along
    the bottom. The half turns stay inside the road band."""
    r = abs(xs[1] - xs[0]) / 2
    low, high = 24 + r, top - r
    out = [(0, low), (xs[0] - 30, low)]
    up = True
    for k, x in enumerate(xs):
        a, b = (low, high) if up else (high, low)
        n = 8
        out += [(x + wobble * math.sin(math.pi * i / n * 2), a + (b - a) * i / n) for i in range(n + 1)]
        if k + 1 < len(xs):
            nx = xs[k + 1]
            r = (nx - x) / 2
            for j in range(1, 6):
                ang = math.pi * j / 6
                out.append(((x + nx) / 2 - r * math.cos(ang), b + (r if up else -r) * math.sin(ang)))
        up = not up
    out.append((xs[-1] + 30, out[-1][1]))
    return out






def right_columns(xs, top, end=0.5):
    """Columns entering at the top (or bottom) of the first; the last stops `end` of the way."""
    r = abs(xs[1] - xs[0]) / 2
    low, high = 110 + r, 404 - r
    out = []
    down = top
    for k, x in enumerate(xs):
        a, b = (high, low) if down else (low, high)
        if k == len(xs) - 1:
            b = a + (b - a) * end
        n = 7
        out += [(x, a + (b - a) * i / n) for i in range(n + 1)]
        if k + 1 < len(xs):
            nx = xs[k + 1]
            r = (nx - x) / 2
            for j in range(1, 6):
                ang = math.pi * j / 6
                out.append(((x + nx) / 2 - r * math.cos(ang), b + (-r if down else r) * math.sin(ang)))
        down = not down
    return out
