#!/usr/bin/env python3
"""Generates the pictures, atlases, particles and animations of the screens: loading screen, main menu,
stage map, item choice, item mall, coin shop, health popups, in-stage overlays and the tutorial."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screen_guide      # noqa: E402
import screen_map        # noqa: E402
import screen_menu       # noqa: E402
import screen_modes      # noqa: E402
import screen_overlays   # noqa: E402
import screen_shop       # noqa: E402
from screen_kit import GOLD, WHITE, digit_font  # noqa: E402

# Digit fonts: 11 glyphs '0'..'9' and the one after '9' (drawn as '/' where the text is a fraction).
FONTS = [
    ("level_font_CoinNum.png", 16, 21, ":", (WHITE, GOLD)),
    ("level_font_IslandStarNum.png", 16, 17, "/", (WHITE, (1.0, 0.9, 0.5))),
    ("level_font_LevelCube.png", 23, 32, ":", (WHITE, (0.85, 0.93, 1.0))),
    ("level_font_UnlockFont.png", 21, 25, ":", (WHITE, GOLD)),
    ("level_font_LevelNo.png", 31, 36, ":", (WHITE, (0.9, 0.95, 1.0))),
    ("ui_Choose_Num.png", 15, 23, ":", (WHITE, (0.92, 0.92, 0.92))),
    ("ui_number_alluse.png", 13, 20, ":", (WHITE, (0.92, 0.92, 0.92))),
    ("ui_number_alluse_1.png", 22, 32, ":", (WHITE, GOLD)),
    ("game_font_VictoryScore.png", 40, 51, ":", (WHITE, GOLD)),
    ("game_font_VictoryBest.png", 25, 31, ":", (WHITE, (0.8, 0.95, 1.0))),
]


def main():
    for name, w, h, colon, grad in FONTS:
        digit_font(name, w, h, colon=colon, grad=grad)
    for module in (screen_overlays, screen_menu, screen_map, screen_shop, screen_guide, screen_modes):
        module.generate()


if __name__ == "__main__":
    main()
