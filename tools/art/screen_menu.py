"""Loading screen, main menu (four parallax layers, logo, buttons) and the start curtains."""
import math
import random

from common import FONT_TEXT, FONT_TITLE, canvas
from screen_island import draw_island
from screen_kit import (BALL_COLOURS, BLUE, GREEN, OUTLINE, TEAL, WHITE, button, cloud_blob, draw_ball,
                        draw_words, icon_bubble, icon_note, icon_play, icon_speaker, save, save_jpeg,
                        slashed, sky, sun_glow, vgrad)


def draw_logo(ctx, cx, cy, size=78):
    """"Marble Chain" in two lines with a chain of marbles under it; (cx, cy) is the centre."""
    fill = ((1.0, 0.93, 0.45), (1.0, 0.55, 0.1))
    ctx.save()
    draw_words(ctx, ["Marble"], cx, cy - size * 1.05, size, FONT_TITLE, fill, OUTLINE, size)
    draw_words(ctx, ["Chain"], cx + size * 0.2, cy - size * 0.12, size * 0.92, FONT_TITLE,
               ((0.75, 1.0, 1.0), (0.2, 0.6, 0.95)), OUTLINE, size)
    ctx.restore()
    r = size * 0.15
    for i in range(9):
        x = cx - size * 2.2 + i * r * 2.05
        y = cy + size * 0.95 + math.sin(i * 0.7) * r * 0.6
        draw_ball(ctx, x, y, r, BALL_COLOURS[i % 8])


def logo():
    surf, ctx = canvas(470, 190)
    draw_logo(ctx, 235, 92, 72)
    save(surf, "logo.png")


def _cloud_field(ctx, w, h, rnd, count, y0, y1, size, alpha=1.0, shade=(0.80, 0.86, 0.96), contain=False):
    """Clouds with centres in y0..y1; with contain, each cloud stays inside the picture's height so
    no puff is cut flat by the picture's top or bottom edge."""
    for _ in range(count):
        cw = rnd.uniform(size * 0.7, size * 1.4)
        y = rnd.uniform(y0, y1)
        if contain:
            cw = min(cw, h / 2.1 / 0.42)
            y = min(max(y, cw * 0.42 * 1.05), h - cw * 0.42 * 1.0)
        cloud_blob(ctx, rnd.uniform(-40, w + 40), y, cw, cw * 0.42, rnd, alpha=alpha, shade=shade)


def loading_screen():
    rnd = random.Random(7)
    surf, ctx = canvas(800, 480)
    sky(ctx, 800, 480, (0.30, 0.6, 0.95), (0.85, 0.95, 1.0))
    sun_glow(ctx, 140, 90, 220, 0.7)
    _cloud_field(ctx, 800, 480, rnd, 8, 60, 300, 180, alpha=0.8)
    _cloud_field(ctx, 800, 480, rnd, 10, 380, 500, 260)
    draw_island(ctx, 620, 300, 220, 160, 1, seed=3, deco=0.8)
    draw_island(ctx, 160, 330, 150, 110, 4, seed=5, deco=0.8)
    draw_logo(ctx, 400, 190, 80)
    draw_words(ctx, ["Loading..."], 400, 392, 30, FONT_TEXT, WHITE, OUTLINE, 30)
    save(surf, "loading.png")


def curtains():
    """Two halves of one cloud wall as wide as the screen. The left curtain rests on the right half of
    the screen (360..800) and the right curtain on the left half (0..440), so they sweep across each
    other. Where they overlap both show the same pixels; each has a scalloped cloud edge there."""
    rnd = random.Random(11)
    full, ctx = canvas(800, 480)
    ctx.set_source(vgrad(0, 480, (0.93, 0.96, 1.0), (0.72, 0.82, 0.96)))
    ctx.paint()
    for _ in range(24):
        cw = rnd.uniform(160, 300)
        cloud_blob(ctx, rnd.uniform(0, 800), rnd.uniform(0, 500), cw, cw * 0.45, rnd, shade=(0.74, 0.82, 0.95))
    draw_logo(ctx, 400, 230, 64)
    for name, x0, side in (("loading_right.png", 0, 1), ("loading_left.png", 360, -1)):
        surf, c = canvas(440, 480)
        seam = 400 - x0                      # the screen's middle in this picture
        c.new_path()
        c.move_to(0 if side > 0 else 440, 0)
        c.line_to(seam, 0)
        for k in range(8):
            yc = 30 + k * 60
            if side > 0:
                c.arc(seam, yc, 34, -math.pi / 2, math.pi / 2)
            else:
                c.arc_negative(seam, yc, 34, -math.pi / 2, math.pi / 2)
        c.line_to(seam, 480)
        c.line_to(0 if side > 0 else 440, 480)
        c.close_path()
        c.clip()
        c.set_source_surface(full, -x0, 0)
        c.paint()
        save(surf, name)


def menu_layers():
    rnd = random.Random(21)
    # Layer 1: the far sky, 854 tall; the view pans from its top (deep blue) to its bottom.
    surf, ctx = canvas(800, 854)
    sky(ctx, 800, 854, (0.12, 0.30, 0.70), (0.62, 0.86, 1.0))
    for _ in range(40):
        x, y = rnd.uniform(0, 800), rnd.uniform(0, 250)
        ctx.arc(x, y, rnd.uniform(0.8, 2.0), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.3, 0.8))
        ctx.fill()
    sun_glow(ctx, 620, 560, 300, 0.55)
    _cloud_field(ctx, 800, 854, rnd, 10, 620, 860, 200, alpha=0.55)
    save_jpeg(surf, "MainMenu_Long.jpg")
    # Layer 2: the menu's own ground (bottom 480) and a near island passed on the way down.
    surf, ctx = canvas(800, 480)
    _cloud_field(ctx, 800, 480, rnd, 9, 300, 420, 260, alpha=0.9)
    draw_island(ctx, 400, 430, 900, 330, 1, seed=9, deco=0.45)
    _cloud_field(ctx, 800, 480, rnd, 8, 440, 520, 240)
    save(surf, "ui_mainmenu_bg.png")
    surf, ctx = canvas(360, 300)
    draw_island(ctx, 180, 165, 330, 250, 2, seed=13, deco=0.8)
    save(surf, "ui_mainmenu_dao_1.png")
    # Layer 3: clouds behind and a far island.
    surf, ctx = canvas(260, 230)
    draw_island(ctx, 130, 122, 240, 180, 6, seed=17, deco=0.8)
    save(surf, "ui_mainmenu_dao_0.png")
    surf, ctx = canvas(800, 300)
    _cloud_field(ctx, 800, 300, rnd, 10, 120, 300, 240, alpha=0.85, shade=(0.78, 0.84, 0.95), contain=True)
    save(surf, "ui_mainmenu_yun_hou.png")
    # Layer 4: front clouds that the camera falls through (a flipped copy sits higher up).
    surf, ctx = canvas(800, 440)
    _cloud_field(ctx, 800, 440, rnd, 8, 60, 200, 300, alpha=0.9, contain=True)
    _cloud_field(ctx, 800, 440, rnd, 9, 180, 420, 360, contain=True)
    save(surf, "ui_mainmenu_yun_qian.png")


def menu_buttons():
    for name, pressed in (("play1.png", False), ("play2.png", True)):
        save(button(150, 150, GREEN, "circle", pressed=pressed, icon=icon_play, icon_scale=1.2), name)
    # The "off" button shows the switch as it is (on); the "on" button shows it crossed out.
    for kind, icon in (("music", icon_note), ("sound", icon_speaker)):
        for suffix, ic, pressed in (("_2", icon, False), ("_3", icon, True),
                                    ("_1", slashed(icon), False), ("_4", slashed(icon), True)):
            save(button(60, 60, TEAL, "circle", pressed=pressed, icon=ic, icon_scale=1.1),
                 "ui_mainmenu_%s%s.png" % (kind, suffix))
    save(button(76, 76, BLUE, "circle", icon=icon_bubble), "ui_mainmenu_feedback.png")
    save(button(76, 76, BLUE, "circle", pressed=True, icon=icon_bubble), "ui_mainmenu_feedback_1.png")


def generate():
    logo()
    loading_screen()
    curtains()
    menu_layers()
    menu_buttons()
