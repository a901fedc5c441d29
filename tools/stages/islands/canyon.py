"""Big stage 3, the canyon: zig-zag gullies, box spirals, deep meanders."""
from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401

fig("Canyon bloom", 3, [(0, 50), (120, 70), (195, 150)] + rose(470, 226, 262, 160, 110, 80, 180, 1.5, 5, 0.1),
    gun=(470, 226), boss=(95, 330))

PLACES = {18: ("Canyon bloom", "any")}
