"""Stage map: the wheel of six islands, the strip of stage buttons, the top bar and the unlock board."""
import math
import random

import cairo

from common import FONT_TEXT, FONT_TITLE, canvas, write_atlas
from screen_island import draw_island
from screen_kit import (GREEN, ORANGE, OUTLINE, PURPLE, RED, WHITE, button, cloud_blob, draw_coin,
                        draw_lock, draw_star, draw_words, icon_arrow, icon_cart, icon_chevron, icon_close,
                        icon_plus, plaque, save, save_jpeg, sky, sun_glow, vgrad, wood_board)

ISLAND_W, ISLAND_H = 340, 260


def island_picture(b):
    surf, ctx = canvas(ISLAND_W, ISLAND_H)
    draw_island(ctx, ISLAND_W / 2, 120, ISLAND_W * 0.94, 190, b, seed=40 + b, deco=0.8)
    # world number on a small flag at the left edge of the surface
    fx, fy = 38, 92
    ctx.move_to(fx, fy)
    ctx.line_to(fx, fy - 56)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(fx + 1, fy - 56)
    ctx.line_to(fx + 40, fy - 46)
    ctx.line_to(fx + 1, fy - 34)
    ctx.close_path()
    ctx.set_source(vgrad(fy - 56, fy - 34, (1.0, 0.5, 0.4), (0.85, 0.2, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2.5)
    ctx.stroke()
    draw_words(ctx, [str(b)], fx + 15, fy - 58, 17, FONT_TITLE, WHITE, OUTLINE, 17, shadow=False)
    return surf


def background():
    rnd = random.Random(61)
    surf, ctx = canvas(800, 480)
    sky(ctx, 800, 480, (0.26, 0.55, 0.92), (0.78, 0.92, 1.0))
    sun_glow(ctx, 400, 200, 320, 0.45)
    for _ in range(12):
        cw = rnd.uniform(140, 260)
        cloud_blob(ctx, rnd.uniform(-40, 840), rnd.uniform(60, 330), cw, cw * 0.42, rnd, alpha=0.55)
    # top bar band
    ctx.rectangle(0, 0, 800, 56)
    ctx.set_source(vgrad(0, 56, (0.45, 0.28, 0.14), (0.30, 0.18, 0.08)))
    ctx.fill()
    ctx.move_to(0, 56)
    ctx.line_to(800, 56)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    # wooden shelf behind the stage strip (the strip shows y 17..122 of the design screen)
    board, _ = wood_board(700, 128, radius=22, border=12, seed=62)
    ctx.set_source_surface(board, 50, 480 - 128 - 6)
    ctx.paint()
    save_jpeg(surf, "SelectScene_Bg.jpg")


def small_pictures():
    """The map's small pictures, both as files and as frames of the map atlas."""
    pics = {}

    def keep(name, surf):
        save(surf, name)
        pics[name] = surf

    # stage buttons of the strip: a carved block with room for the number and three stars below
    for name, pressed in (("ui_xg_1.png", False), ("ui_xg_2.png", True)):
        surf = button(96, 90, ((0.55, 0.80, 1.0), (0.20, 0.45, 0.85)), "rect", pressed=pressed)
        c = cairo.Context(surf)
        dy = 2 if pressed else 0
        # a carved inner frame and four studs: the block reads as a stone tile of the island path
        c.new_path()
        c.move_to(14, 10 + dy)
        c.line_to(82, 10 + dy)
        c.curve_to(86, 10 + dy, 86, 10 + dy, 86, 14 + dy)
        c.line_to(86, 66 + dy)
        c.curve_to(86, 70 + dy, 86, 70 + dy, 82, 70 + dy)
        c.line_to(14, 70 + dy)
        c.curve_to(10, 70 + dy, 10, 70 + dy, 10, 66 + dy)
        c.line_to(10, 14 + dy)
        c.curve_to(10, 10 + dy, 10, 10 + dy, 14, 10 + dy)
        c.close_path()
        c.set_source_rgba(0.05, 0.15, 0.35, 0.45)
        c.set_line_width(2)
        c.stroke()
        for sx, sy in ((15, 15), (81, 15), (15, 65), (81, 65)):
            c.arc(sx, sy + dy, 2.4, 0, 2 * math.pi)
            c.set_source_rgba(1, 1, 1, 0.55)
            c.fill()
        keep(name, surf)
    s, c = canvas(44, 50)
    draw_lock(c, 22, 22, 34)
    keep("ui_xg_3.png", s)
    s, c = canvas(32, 32)
    draw_star(c, 16, 16, 14, lw=2.5)
    keep("ui_xg_4.png", s)
    keep("ui_xg_5.png", button(62, 86, ORANGE, "rect", icon=icon_chevron(-1)))
    keep("ui_xg_6.png", button(62, 86, ORANGE, "rect", pressed=True, icon=icon_chevron(-1)))
    keep("ui_xg_7.png", button(62, 86, ORANGE, "rect", icon=icon_chevron(1)))
    keep("ui_xg_8.png", button(62, 86, ORANGE, "rect", pressed=True, icon=icon_chevron(1)))
    # island star plate, centred 30 points above the island's bottom; the "n/54" label goes 12 points
    # right of the centre, so the plate is wide on the right and its body reaches a little higher
    s, c = canvas(200, 46)
    body, _ = plaque(196, 38, color=(0.45, 0.28, 0.14))
    c.set_source_surface(body, 2, 0)
    c.paint()
    draw_star(c, 44, 18, 13, lw=2.5)
    keep("ui_xg_9.png", s)
    # coin counter plate (anchored at its left edge; the label starts 46 points in)
    s, c = plaque(146, 42, color=(0.45, 0.28, 0.14))
    draw_coin(c, 22, 20, 15)
    keep("ui_xg_10.png", s)
    keep("ui_xg_11.png", button(48, 48, GREEN, "circle", icon=icon_plus))
    keep("ui_xg_12.png", button(48, 48, GREEN, "circle", pressed=True, icon=icon_plus))
    keep("ui_xg_13.png", button(72, 56, RED, "round", icon=icon_arrow(-1)))
    keep("ui_xg_14.png", button(72, 56, RED, "round", pressed=True, icon=icon_arrow(-1)))
    for name, r, col in (("ui_xg_15.png", 8, (0.35, 0.25, 0.18)), ("ui_xg_16.png", 11, (1.0, 0.8, 0.2))):
        s, c = canvas(28, 28)
        c.arc(14, 14, r, 0, 2 * math.pi)
        c.set_source_rgb(*col)
        c.fill_preserve()
        c.set_source_rgb(*OUTLINE)
        c.set_line_width(3)
        c.stroke()
        if r > 10:
            c.arc(11, 11, 4, 0, 2 * math.pi)
            c.set_source_rgba(1, 1, 1, 0.7)
            c.fill()
        keep(name, s)
    keep("level_scene_StoreBtn_1.png", button(58, 54, PURPLE, "round", icon=icon_cart))
    keep("level_scene_StoreBtn_2.png", button(58, 54, PURPLE, "round", pressed=True, icon=icon_cart))
    s, c = canvas(36, 36)
    draw_star(c, 18, 18, 16, lw=3)
    keep("level_scene_AllStars.png", s)
    s, c = canvas(96, 110)
    draw_lock(c, 48, 50, 80)
    keep("level_scene_Lock.png", s)
    # current-island arrow (pointing down at the island)
    s, c = canvas(44, 52)
    c.move_to(12, 4)
    c.line_to(32, 4)
    c.line_to(32, 24)
    c.line_to(42, 24)
    c.line_to(22, 48)
    c.line_to(2, 24)
    c.line_to(12, 24)
    c.close_path()
    c.set_source(vgrad(4, 48, (1.0, 0.9, 0.3), (1.0, 0.5, 0.1)))
    c.fill_preserve()
    c.set_source_rgb(*OUTLINE)
    c.set_line_width(3.5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    keep("ui_Current.png", s)
    # unlock board: y of the design positions counts from the board's bottom (height 190)
    h = 200
    s, c = wood_board(420, h, radius=20, border=12, seed=63)
    draw_words(c, ["Stars needed:"], 252, h - 147 - 14, 22, FONT_TITLE, WHITE, OUTLINE, 22, align="right")
    draw_words(c, ["Win more stars to open this world,"], 210, 88, 18, FONT_TEXT, (1.0, 0.93, 0.7), OUTLINE, 18)
    draw_words(c, ["or open it now:"], 222, h - 54 - 13, 20, FONT_TEXT, WHITE, OUTLINE, 20, align="right")
    keep("level_unlock_Board.png", s)
    # the board names only the normal looks; the pressed ones are there for a selected image
    for suffix, pressed in (("_1", False), ("_2", True)):
        keep("level_unlock_BtnBuy%s.png" % suffix,
             button(150, 58, GREEN, "round", pressed=pressed, label="Unlock", label_size=26))
        keep("level_unlock_BtnClose%s.png" % suffix, button(50, 50, RED, "circle", pressed=pressed, icon=icon_close))
    return pics


def generate():
    frames = {}
    for b in range(1, 7):
        surf = island_picture(b)
        frames["SelectScene%d.png" % b] = surf
        save(surf, "SelectScene%d.png" % b)
    frames.update(small_pictures())
    write_atlas("SelectScene.plist", "SelectScene.png", frames)
    background()
