"""Big stage 6, the crystal caves: facets, rounded boxes, diamonds, stars."""
from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401

PLACES = {17: ("Fence", "any")}
