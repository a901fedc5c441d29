#!/usr/bin/env python3
"""Generates the desktop program's own pictures: the backdrop behind the bars of a window whose shape is
not 5:3, the program's icons at the sizes desktops look for, and the boards and buttons of the desktop's
own screens (options, quit, about; the quit and options buttons of the main menu and the pause overlay)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import FONT_TEXT, FONT_TITLE, canvas  # noqa: E402
import cairo  # noqa: E402
from screen_kit import (BALL_COLOURS, BLUE, GOLD, GREEN, ORANGE, OUTLINE, RED, WHITE, _ink, button_pair,  # noqa: E402
                        cloud_blob, draw_ball, draw_words, icon_check, icon_close, icon_plus, plaque, rounded_rect, words, save, save_jpeg, sky, sun_glow,
                        wood_board)

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def backdrop():
    """A soft sky with clouds and a few out-of-focus marbles; dimmed by the renderer behind the bars."""
    rnd = random.Random(1301)
    w, h = 960, 640
    surf, ctx = canvas(w, h)
    sky(ctx, w, h, (0.20, 0.45, 0.82), (0.66, 0.84, 0.98))
    sun_glow(ctx, w / 2, h * 0.42, 420, 0.35)
    for _ in range(16):
        cw = rnd.uniform(160, 320)
        cloud_blob(ctx, rnd.uniform(-60, w + 60), rnd.uniform(40, h - 40), cw, cw * 0.42, rnd, alpha=0.45)
    for _ in range(26):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 34)
        ctx.push_group()
        draw_ball(ctx, x, y, r, BALL_COLOURS[rnd.randrange(len(BALL_COLOURS))])
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.35)
    save_jpeg(surf, "Backdrop.jpg", quality=85)


def icon(size):
    """Three marbles in a curve on a rounded sky tile."""
    surf, ctx = canvas(size, size)
    s = size / 64.0
    r = 12 * s
    ctx.new_sub_path()
    for cx, cy, a0 in ((size - r, r, -90), (size - r, size - r, 0), (r, size - r, 90), (r, r, 180)):
        ctx.arc(cx, cy, r, math.radians(a0), math.radians(a0 + 90))
    ctx.close_path()
    ctx.save()
    ctx.clip()
    sky(ctx, size, size, (0.22, 0.50, 0.90), (0.70, 0.88, 1.0))
    ctx.restore()
    for (cx, cy, rr), colour in zip(((17, 42, 11), (32, 28, 12), (47, 42, 11)), (0, 2, 4)):
        draw_ball(ctx, cx * s, cy * s, rr * s, BALL_COLOURS[colour])
    save(surf, "icons/marblechain-%d.png" % size)


def icon_power(ctx, s):
    """The power sign: an open ring with a bar through its gap."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, colour in ((s * 0.42, OUTLINE), (s * 0.22, WHITE)):
        ctx.new_path()
        ctx.arc(0, s * 0.06, s * 0.5, math.radians(-55), math.radians(235))
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.move_to(0, -s * 0.62)
        ctx.line_to(0, -s * 0.05)
        ctx.stroke()


def icon_gear(ctx, s):
    """A cog with eight teeth and a hole."""
    teeth, r_out, r_in = 8, s * 0.66, s * 0.48
    ctx.new_path()
    for i in range(teeth * 2):
        a0 = math.pi * i / teeth
        r = r_out if i % 2 == 0 else r_in
        ctx.arc(0, 0, r, a0 - math.pi / teeth * 0.5, a0 + math.pi / teeth * 0.5)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, s * 0.2, 2 * math.pi, 0)
    _ink(ctx, WHITE, s=s)


def icon_minus(ctx, s):
    rounded_rect(ctx, -s * 0.55, -s * 0.15, s * 1.1, s * 0.3, s * 0.15)
    _ink(ctx, WHITE, s=s)


def boards():
    board, _ = wood_board(540, 360, radius=28, border=16, seed=1302)
    save(board, "desk_board.png")
    big, _ = wood_board(640, 440, radius=30, border=16, seed=1303)
    save(big, "desk_board_big.png")
    for name, palette, label in (("desk_btn_yes", GREEN, "Yes"), ("desk_btn_no", RED, "No"),
                                 ("desk_btn_ok", GREEN, "OK")):
        button_pair(name, 150, 66, palette=palette, label=label)
    button_pair("desk_btn_close", 62, 62, palette=RED, shape="circle", icon=icon_close, icon_scale=0.8)
    button_pair("ui_mainmenu_quit", 76, 76, palette=RED, shape="circle", icon=icon_power, icon_scale=0.9)
    button_pair("ui_mainmenu_options", 76, 76, palette=BLUE, shape="circle", icon=icon_gear, icon_scale=0.9)
    button_pair("ui_pause_options", 70, 70, palette=BLUE, shape="circle", icon=icon_gear, icon_scale=0.9)
    button_pair("desk_btn_minus", 48, 48, palette=ORANGE, shape="circle", icon=icon_minus, icon_scale=0.8)
    button_pair("desk_btn_plus", 48, 48, palette=ORANGE, shape="circle", icon=icon_plus, icon_scale=0.8)
    track, _ = plaque(300, 22, color=(0.42, 0.27, 0.13))
    save(track, "desk_slider_track.png")
    fill, _ = plaque(300, 22, color=GOLD)
    save(fill, "desk_slider_fill.png")
    button_pair("desk_slider_knob", 40, 44, palette=(WHITE, (0.75, 0.75, 0.8)), shape="circle")
    button_pair("desk_check_off", 48, 50, palette=((0.85, 0.75, 0.6), (0.6, 0.48, 0.32)), shape="square")
    button_pair("desk_check_on", 48, 50, palette=GREEN, shape="square", icon=icon_check, icon_scale=0.9)


def hud():
    """The stage's readable extras: the hole counter's plate and the score meter under the progress bar."""
    # The hole counter: "Hole:" and "more" on a dark plate, the count (a digit label) between them.
    plate, ctx = plaque(132, 30, color=(0.30, 0.20, 0.10), alpha=0.85)
    draw_words(ctx, ["Hole:"], 10, 5, 15, FONT_TEXT, WHITE, OUTLINE, 15, shadow=False, align="left")
    draw_words(ctx, ["more"], 122, 5, 15, FONT_TEXT, WHITE, OUTLINE, 15, shadow=False, align="right")
    save(plate, "ui_hud_plate.png")
    # Behind the shops' "You get" lines: they slide over the boards' own words.
    notice, _ = plaque(320, 60, color=(0.22, 0.14, 0.07), radius=22, alpha=0.88)
    save(notice, "ui_notice_plate.png")
    track, _ = plaque(186, 8, color=(0.25, 0.16, 0.08), radius=3, outline=False)
    save(track, "ui_hud_meter_track.png")
    fill, _ = plaque(186, 8, color=GOLD, radius=3, outline=False)
    save(fill, "ui_hud_meter_fill.png")
    dot, ctx = canvas(10, 10)
    ctx.arc(5, 5, 3.6, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill_preserve()
    ctx.set_source_rgba(*OUTLINE, 0.8)
    ctx.set_line_width(1.4)
    ctx.stroke()
    save(dot, "ui_aim_dot.png")
    # The stop item's notice: icy words, nothing like the pause overlay's title.
    words("ui_Stop_Notice.png", "Stop!", size=52, face=FONT_TITLE, fill=((0.85, 0.98, 1.0), (0.35, 0.72, 1.0)))
    # The banner number's labels (the stage, or the endless mode's wave), and the line under a
    # board that waits for its OK.
    words("ui_hud_stage_word.png", "Stage", size=12, pad=3)
    words("ui_hud_wave_word.png", "Wave", size=12, pad=3)
    words("ui_Board_Go_On.png", "Tap OK to go on", size=20)
    words("ui_Board_Go_On_Click.png", "Click OK to go on", size=20)


def main():
    backdrop()
    boards()
    hud()
    for size in ICON_SIZES:
        icon(size)


if __name__ == "__main__":
    main()
