"""Big stage 2, the autumn wood: leaves and flowers, drifting waves, curls of wind."""
from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401

fig("Autumn burrow", 2, [(0, 40), (150, 50), (215, 150)] + box_spiral(478, 252, 252, 152, 100, 70, 180, 1.5,
                                                                     square=5),
    gun=(478, 252), boss=(100, 300))

PLACES = {18: ("Autumn burrow", "any")}
