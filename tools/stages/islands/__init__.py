"""The road figures of big stages 2 to 6 and of the daily boss stages, one module an island. Each
module registers its figures in the catalogue and says in `PLACES` which figure every place of
its big stage is built on:

    PLACES = {place: ("Figure name", placement)}

placement: "as" drawn, "mx" mirrored left-right, "fy" flipped top-bottom (within the road band),
"rot" both. A place left out of `PLACES` is built from a big-stage-1 road, mirrored or trimmed.
"""
from islands import autumn, canyon, snow, volcano, crystal, daily_roads

PLACES = {2: autumn.PLACES, 3: canyon.PLACES, 4: snow.PLACES, 5: volcano.PLACES, 6: crystal.PLACES}
DAILY_PLACES = daily_roads.PLACES
