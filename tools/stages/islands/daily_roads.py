"""The daily boss stages' arenas: one boss a day, each on a figure of its own."""
from catalogue import fig
from shapes import ellipse_pts, meander_pts, mirror, snake_pts  # noqa: F401
from strokes import arcs, box_spiral, left_columns, right_columns, rose, wave  # noqa: F401

PLACES = {}
