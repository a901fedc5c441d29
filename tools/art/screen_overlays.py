"""Pause, victory, failure and message overlays; health recovery popup; health pack offer."""
import math

import cairo

from common import FONT_TEXT, FONT_TITLE, canvas, rounded_rect
from screen_kit import (BLUE, GOLD, GREEN, ORANGE, OUTLINE, PURPLE, RED, TEAL, WHITE, button, button_pair,
                        draw_coin, draw_heart, draw_star, draw_words, icon_cart, icon_close, icon_home,
                        icon_note, icon_play, icon_retry, icon_speaker, plaque, rgb, save, slashed, star_path,
                        vgrad, wood_board, words)


def shared_pictures():
    # Full-screen dimmer: every overlay sets its own opacity on it.
    surf, ctx = canvas(800, 480)
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()
    save(surf, "Mask.png")
    # Invisible carrier for particles and camera guides.
    surf, _ = canvas(4, 4)
    save(surf, "point.png")
    # Close button of every popup (normal, pressed).
    save(button(64, 64, RED, "circle", icon=icon_close), "ui_shop_close.png")
    save(button(64, 64, RED, "circle", pressed=True, icon=icon_close), "ui_shop_close_1.png")
    # Round panel buttons: resume/next, retry, main menu.
    for base, pal, icon in (("ui_next", GREEN, icon_play), ("ui_retry", ORANGE, icon_retry),
                            ("ui_zhuye", BLUE, icon_home)):
        button_pair(base, 96, 84, palette=pal, shape="circle", icon=icon, icon_scale=1.1)
    # Stars: won star and empty slot (drawn at 0.2 in the heads-up display, 1.0 on the panels).
    for name, filled in (("ui_shenli_3.png", True), ("ui_shenli_4.png", False)):
        surf, ctx = canvas(104, 100)
        draw_star(ctx, 52, 52, 46, filled=filled, lw=5)
        save(surf, name)
    # Coin icon (heads-up display, award lists, price tags).
    surf, ctx = canvas(34, 34)
    draw_coin(ctx, 17, 16, 14)
    save(surf, "ui_Choose_Item_coin.png")


def pause_overlay():
    surf, ctx = wood_board(446, 320, seed=11)
    save(surf, "ui_game_pause_bg.png")
    words("ui_Pause.png", "Paused", size=52, face=FONT_TITLE, fill=(WHITE, (1.0, 0.9, 0.6)))
    # Of each pair: "off" buttons show the switch as it is now (on); "on" buttons show it crossed out.
    on_note, off_note = icon_note, slashed(icon_note)
    on_spk, off_spk = icon_speaker, slashed(icon_speaker)
    for name, icon, pressed in (("ui_pause_music_2.png", on_note, False), ("ui_pause_music_3.png", on_note, True),
                                ("ui_pause_music_1.png", off_note, False), ("ui_pause_music_4.png", off_note, True),
                                ("ui_pause_sound_2.png", on_spk, False), ("ui_pause_sound_4.png", on_spk, True),
                                ("ui_pause_sound_1.png", off_spk, False), ("ui_pause_sound_3.png", off_spk, True)):
        save(button(92, 88, TEAL, "circle", pressed=pressed, icon=icon, icon_scale=1.15), name)


def _star_rays(ctx, cx, cy, r, n=16, colour=(1, 0.95, 0.6), alpha=0.5):
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.8
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.fill()


def ribbon(name, text, w=360, h=84, colour=((1.0, 0.45, 0.35), (0.78, 0.15, 0.15)), size=36):
    surf, ctx = canvas(w, h)
    # tails
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 6)
        x1 = w / 2 + side * (w / 2 - 60)
        ctx.move_to(x0, h * 0.3)
        ctx.line_to(x1, h * 0.3)
        ctx.line_to(x1, h * 0.92)
        ctx.line_to(x0, h * 0.92)
        ctx.line_to(x0 - side * 20, h * 0.61)
        ctx.close_path()
        ctx.set_source_rgb(*rgb(colour[1], 0.8))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(3.5)
        ctx.stroke()
    ctx.move_to(44, 8)
    ctx.curve_to(w * 0.35, 0, w * 0.65, 0, w - 44, 8)
    ctx.line_to(w - 44, h * 0.76)
    ctx.curve_to(w * 0.65, h * 0.68, w * 0.35, h * 0.68, 44, h * 0.76)
    ctx.close_path()
    ctx.set_source(vgrad(4, h * 0.8, colour[0], colour[1]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    draw_words(ctx, [text], w / 2, h * 0.08, size, FONT_TITLE, WHITE, OUTLINE, size, shadow=True)
    save(surf, name)


def _full_panel(board):
    surf, ctx = canvas(800, 480)
    ctx.set_source_surface(board, (800 - board.get_width()) // 2, (480 - board.get_height()) // 2)
    ctx.paint()
    return surf


def victory_overlay():
    # The panel is screen-sized (its coordinates are the screen's: the light burst plays at (400, 180)
    # on it); the board itself takes the middle 480 points.
    save(_full_panel(wood_board(480, 470, seed=21)[0]), "ui_shenli_0.png")
    ribbon("ui_shenli_Complete.png", "Stage Clear!")
    surf, ctx = plaque(430, 124, color=(0.55, 0.33, 0.16), radius=22)
    save(surf, "ui_shenli_1.png")
    # Captions: "Score" is right-anchored; "Best" is centred, so its words sit in the left half.
    words("ui_shenli_5.png", "Score", size=30, face=FONT_TITLE, fill=(WHITE, GOLD))
    best = words(None, "Best", size=26, face=FONT_TITLE, fill=(WHITE, (0.8, 0.95, 1.0)))
    surf, ctx = canvas(best.get_width() * 2 + 16, best.get_height())
    ctx.set_source_surface(best, 0, 0)
    ctx.paint()
    save(surf, "ui_shenli_6.png")
    # Light burst and ring of a won star.
    surf, ctx = canvas(160, 160)
    _star_rays(ctx, 80, 80, 80, alpha=0.8)
    g = cairo.RadialGradient(80, 80, 0, 80, 80, 50)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.9)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    ctx.set_source(g)
    ctx.paint()
    save(surf, "ui_Victory_Light.png")
    surf, ctx = canvas(64, 64)
    ctx.arc(32, 32, 27, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 0.95, 0.6, 0.95)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(32, 32, 22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    save(surf, "ui_Victory_Light_Circle0.png")


FAILURE_TIPS = [
    "Tip: shoot into gaps between like colours to set off chain reactions.",
    "Tip: tap close to the cannon to swap your two balls.",
    "Tip: keep an eye on the hole and clear the front of the chain first.",
    "Tip: items from the mall can rescue a hard stage.",
    "Tip: three stars give you extra health for your next tries.",
    "Tip: a rolled-back chain that meets its own colour erases again for a combo.",
    "Tip: take your time to aim; a missed shot makes the chain longer.",
]


def failure_overlay():
    save(_full_panel(wood_board(480, 470, seed=31, tone=(0.62, 0.45, 0.32))[0]), "game_over_Board.png")
    ribbon("game_over_YouLose.png", "Stage Failed", colour=((0.62, 0.62, 0.75), (0.30, 0.30, 0.45)))
    for i, tip in enumerate(FAILURE_TIPS, start=1):
        words("game_over_Notice%d.png" % i, tip, size=22, max_w=340)
    button_pair("game_over_BtnMall", 96, 84, palette=PURPLE, shape="circle", icon=icon_cart, icon_scale=1.0)


def message_pictures():
    notices = {
        "ui_Notice_Coin.png": "Not enough coins!",
        "ui_Daily_Boss_Notice1.png": "Out of health! Beat today's daily boss to win more.",
        "ui_Daily_Boss_Notice.png": "Out of health! Wait a little while it recovers.",
        "level_unlock_UnlockedNotice.png": "A new world is open!",
        "level_unlock_UnlockedNotice2.png": "Finish the world before this one first!",
        "ui_YouGet.png": "You get",
        "ui_Health_Speed.png": "Health now recovers faster!",
        "ui_Health_Max_2.png": "Maximum health is now 20!",
    }
    for name, text in notices.items():
        words(name, text, size=32 if len(text) < 30 else 28, max_w=520)
    words("ui_x_1.png", "x", size=34, face=FONT_TITLE)


def health_popups():
    surf, ctx = wood_board(460, 360, seed=41)
    save(surf, "ui_Health_Bg.png")
    # title with a broken heart; it must stay clear of the close button at (374, 283)
    t = words(None, "No Health", size=32, face=FONT_TITLE, fill=(WHITE, (1.0, 0.8, 0.8)))
    surf, ctx = canvas(t.get_width() + 50, max(56, t.get_height()))
    draw_heart(ctx, 24, 30, 18, empty=True)
    ctx.set_source_surface(t, 46, (surf.get_height() - t.get_height()) / 2)
    ctx.paint()
    save(surf, "ui_Health_1.png")
    # the empty health: a line of words over a row of empty hearts
    line = words(None, "No health left to play!", size=22, max_w=400)
    surf, ctx = canvas(max(300, line.get_width()), 62 + line.get_height())
    ctx.set_source_surface(line, (surf.get_width() - line.get_width()) / 2, 0)
    ctx.paint()
    x0 = surf.get_width() / 2 - 2 * 58
    for i in range(5):
        draw_heart(ctx, x0 + i * 58, line.get_height() + 30, 21, empty=True)
    save(surf, "ui_Health_Notice_1.png")
    # the two lines below sit only 26 points apart: one short line each
    words("ui_Health_Notice_2.png", "Health comes back by itself over time.", size=19, max_w=430, pad=4)
    words("ui_Notice_4.png", "Or refill it right now:", size=17, max_w=400, pad=4, fill=(1.0, 0.93, 0.7))

    def heart_icon(ctx, s):
        draw_heart(ctx, -s * 0.9, 0, s * 0.45)
    for name, pressed in (("ui_Health_Btn_Recover_1.png", False), ("ui_Health_Btn_Recover_2.png", True)):
        surf = button(200, 56, GREEN, "round", pressed=pressed, label="  Refill", label_size=26)
        ctx = cairo.Context(surf)
        draw_heart(ctx, 42, 25 + (2 if pressed else 0), 13)
        save(surf, name)


def health_pack():
    surf, ctx = wood_board(470, 420, seed=51, tone=(0.72, 0.45, 0.62))
    save(surf, "ui_Gift_Bg.png")
    surf, ctx = plaque(380, 250, color=(1.0, 0.93, 0.78), radius=26)
    save(surf, "ui_Gift_Bg_1.png")
    ribbon("ui_Good_Play_Title.png", "Health Pack", colour=((1.0, 0.55, 0.7), (0.8, 0.2, 0.45)))
    # content: gift box, hearts and coins, with what the pack gives
    surf, ctx = canvas(340, 220)
    _star_rays(ctx, 90, 100, 100, colour=(1, 0.9, 0.5), alpha=0.6)
    rounded_rect(ctx, 40, 80, 100, 90, 10)
    ctx.set_source(vgrad(80, 170, (1.0, 0.45, 0.55), (0.75, 0.12, 0.3)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 32, 62, 116, 30, 8)
    ctx.set_source(vgrad(62, 92, (1.0, 0.55, 0.65), (0.85, 0.2, 0.38)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.rectangle(80, 62, 20, 108)
    ctx.set_source(vgrad(62, 170, (1.0, 0.9, 0.4), (0.9, 0.6, 0.1)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    for side in (-1, 1):
        ctx.save()
        ctx.translate(90 + side * 18, 52)
        ctx.scale(1.4, 0.8)
        ctx.arc(0, 0, 13, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(1.0, 0.82, 0.3)
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.stroke()
    draw_heart(ctx, 175, 60, 24)
    draw_coin(ctx, 178, 125, 20)
    draw_heart(ctx, 178, 180, 18, fill=(1.0, 0.45, 0.2))
    draw_words(ctx, ["Max health 20"], 205, 42, 20, FONT_TEXT, WHITE, OUTLINE, 20, align="left")
    draw_words(ctx, ["500 coins"], 205, 106, 20, FONT_TEXT, WHITE, OUTLINE, 20, align="left")
    draw_words(ctx, ["Full health"], 205, 162, 20, FONT_TEXT, WHITE, OUTLINE, 20, align="left")
    save(surf, "ui_Good_Play_Cotent.png")
    # centred at y 38 just above the get button (y 10): the words sit in the upper part of the picture
    line = words(None, "A free gift for a great player!", size=20, fill=(1.0, 0.95, 0.75))
    surf, ctx = canvas(line.get_width(), line.get_height() + 30)
    ctx.set_source_surface(line, 0, 0)
    ctx.paint()
    save(surf, "ui_Notice_6.png")
    save(button(64, 64, RED, "circle", icon=icon_close), "ui_BestAward_Close_2.png")
    save(button(64, 64, RED, "circle", pressed=True, icon=icon_close), "ui_BestAward_Close_1.png")
    button_pair("ui_BestAward_Get", 180, 56, palette=GREEN, shape="round", label="Get it!", label_size=26)
    # twinkling star
    surf, ctx = canvas(40, 40)
    star_path(ctx, 20, 20, 19, 0.32, points=4, rot=-90)
    g = cairo.RadialGradient(20, 20, 0, 20, 20, 19)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.5, 1, 0.95, 0.6, 0.95)
    g.add_color_stop_rgba(1, 1, 0.85, 0.3, 0.6)
    ctx.set_source(g)
    ctx.fill()
    save(surf, "Star.png")


def generate():
    shared_pictures()
    pause_overlay()
    victory_overlay()
    failure_overlay()
    message_pictures()
    health_popups()
    health_pack()
