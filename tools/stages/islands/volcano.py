"""Big stage 5, the volcano: craters (tight spirals), lava knots."""
from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401

fig("Volcano vent", 5, [(0, 110)] + wave(40, 560, 110, 6, 1.0) + arcs((560, 152, 42, -90, 90))
    + wave(560, 100, 194, 8, 1.5) + arcs((100, 236, 42, 270, 90)) + wave(100, 560, 278, 8, 1.0)
    + [(610, 300), (640, 340)],
    gun=(680, 210), boss=(330, 368))

PLACES = {18: ("Volcano vent", "any")}
