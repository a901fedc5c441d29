"""The stage's heads-up display, buttons, digit fonts, word pictures and notices."""
import math

import cairo

from common import canvas, save_png, rounded_rect, FONT_TITLE, FONT_TEXT
from stage_draw import (OUTLINE, WHITE, hexc, mix, stroke_fill, vgrad, rgrad, star_path, words,
                        COUNTER_WORDS, counter_words, digit_font, board, button, paste, glow, framed)
from stage_icons import ICONS, ICON_FILES, icon_picture

GOLD_TOP, GOLD_BOTTOM = hexc("#fff6b0"), hexc("#ffb41e")

# Digit fonts: file -> (glyph width, glyph height, top colour, bottom colour[, rim width]).
FONTS = {
    "game_font_BannerLevelNo.png": (18, 19, WHITE, hexc("#ffe07a")),
    "ui_combochain_num.png": (24, 27, hexc("#fff27a"), hexc("#ff7a1e"), 3.6),
    "ui_Map_number.png": (26, 28, WHITE, hexc("#ffd24a")),
    "ui_Number_RightBottom.png": (15, 17, WHITE, hexc("#e8f0ff")),
    "ui_Game_Special_Number.png": (15, 23, WHITE, hexc("#bff0ff")),
}

TITLE_YELLOW = hexc("#ffe45a")


def item_button_names(item):
    return "ui_Item_Btn_%d_1.png" % item, "ui_Item_Btn_%d_2.png" % item


def boss_words_name(b):
    return "BossWords_%d.png" % b


def boss_intro_name(b):
    return "BossIntro_%d.png" % b


BOSS_WORDS = {
    1: "Ouch! My crown!\nThe meadow is yours.",
    2: "Hoo-hoo... you win.\nTake the forest path.",
    3: "My sting is dull!\nPass, marble master.",
    4: "Brrr... beaten!\nThe peaks are open.",
    5: "My fire... is out!\nGo on, little hero.",
    6: "The crystals shine\nfor you now. Farewell!",
}

WORD_PICTURES = {
    # end-of-stage target notices
    "KillBoss_2.png": ("Boss defeated!", 46, TITLE_YELLOW),
    "SaveBoss_2.png": ("Boss set free!", 46, hexc("#bff0ff")),
    "SaveBirds_2.png": ("All birds saved!", 46, hexc("#c8ff9a")),
    "TaskCompleted.png": ("Task completed!", 46, TITLE_YELLOW),
    # boss attacks
    "ui_Boss_Notice_1.png": ("The boss swaps colours!", 36, hexc("#ffb0e0")),
    "ui_Boss_Notice_2.png": ("The boss freezes balls!", 36, hexc("#bff0ff")),
    "ui_Boss_Notice_3.png": ("Clouds block the view!", 36, hexc("#e8f0ff")),
    "ui_Boss_Notice_4.png": ("The boss spins your gun!", 36, hexc("#ffd0a0")),
    "ui_Boss_Notice_5.png": ("Beetles speed up!", 36, hexc("#ff9a7a")),
    "ui_Boss_Notice_6.png": ("The boss steals your power!", 36, hexc("#e0c0ff")),
    # pre-stage special items
    "ui_Pre_Notice_Add_Score.png": ("+10 points for every ball", 32, TITLE_YELLOW),
    "ui_Pre_Notice_Defence.png": ("Hole guard: 7 balls stopped", 32, hexc("#c8ff9a")),
    "ui_Pre_Notice_EraseBall.png": ("One colour fewer", 32, hexc("#ffb0e0")),
    "ui_Pre_Notice_Slow_Down.png": ("Chains roll slower", 32, hexc("#bff0ff")),
    # end notice pieces
    "ui_firstTimeReward.png": ("First clear reward", 36, TITLE_YELLOW),
    "ui_New_Guns.png": ("New gun!", 40, hexc("#ffd0a0")),
    "ui_Atom_Attack_Award.png": ("Meteor shower bonus!", 44, hexc("#ffb45a")),
    # revive panel
    "ui_Realive_Des.png": ("Revive for 450 coins?\nThe chains roll back!", 28, WHITE),
    "ui_Realive_Random.png": ("Plus a free power ball!", 26, TITLE_YELLOW),
}


def build_words():
    for name, (text, size, color) in WORD_PICTURES.items():
        font = FONT_TITLE if size >= 36 else FONT_TEXT
        save_png(words(text, size, color=color, font=font, max_w=520), name)
    for b, text in BOSS_WORDS.items():
        save_png(words(text, 22, color=hexc("#5a2a10"), font=FONT_TEXT, outline=WHITE, max_w=240, stroke=2.5),
                 boss_words_name(b))
        save_png(words("The big boss is here!\nHit it with the colours on its bar.", 26,
                       color=TITLE_YELLOW, font=FONT_TEXT, max_w=380), boss_intro_name(b))
    x, ctx = canvas(30, 30)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for w_, c in ((9, OUTLINE), (5, WHITE)):
        ctx.move_to(8, 8)
        ctx.line_to(22, 22)
        ctx.move_to(22, 8)
        ctx.line_to(8, 22)
        ctx.set_line_width(w_)
        ctx.set_source_rgb(*c)
        ctx.stroke()
    save_png(x, "ui_x.png")
    for name in COUNTER_WORDS:
        save_png(counter_words(name), name)


def build_fonts():
    for name, (gw, gh, top, bottom, *rim) in FONTS.items():
        save_png(digit_font(gw, gh, top, bottom, stroke=rim[0] if rim else None), name)


def _pause_face(ctx, cx, cy, s):
    for dx in (-0.13, 0.13):
        rounded_rect(ctx, cx + dx * s - s * 0.07, cy - s * 0.2, s * 0.14, s * 0.4, s * 0.04)
        stroke_fill(ctx, WHITE, line=2)


def _shop_face(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.3, cy - s * 0.18)
    ctx.line_to(cx + s * 0.3, cy - s * 0.18)
    ctx.line_to(cx + s * 0.22, cy + s * 0.18)
    ctx.line_to(cx - s * 0.22, cy + s * 0.18)
    ctx.close_path()
    stroke_fill(ctx, WHITE, line=2)
    ctx.move_to(cx - s * 0.15, cy - s * 0.18)
    ctx.curve_to(cx - s * 0.15, cy - s * 0.38, cx + s * 0.15, cy - s * 0.38, cx + s * 0.15, cy - s * 0.18)
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.select_font_face(FONT_TITLE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(s * 0.3)
    ctx.move_to(cx - s * 0.08, cy + s * 0.1)
    ctx.set_source_rgb(*hexc("#e08a00"))
    ctx.show_text("+")


def _label_face(text, size):
    def face(ctx, cx, cy, s):
        w = words(text, size, font=FONT_TITLE)
        paste(ctx, w, cx, cy)
    return face


def build_buttons():
    for pressed, suffix in ((False, "1"), (True, "2")):
        save_png(button(44, 46, hexc("#f0a030"), _pause_face, pressed, r=12), "ui_common_pause_%s.png" % suffix)
        save_png(button(46, 42, hexc("#4cb84c"), _shop_face, pressed, r=12), "ui_game_shop_%s.png" % suffix)
        save_png(button(200, 64, hexc("#4cb84c"), _label_face("Revive", 30), pressed), "ui_Realive_Btn_%s.png" % suffix)
        save_png(button(150, 58, hexc("#3fa0e0"), _label_face("OK", 30), pressed), "ui_button_ok_%s.png" % suffix)
        for item in (3, 6, 7, 9):
            def face(ctx, cx, cy, s, item=item):
                ICONS[item](ctx, cx, cy, s * 0.78)
            save_png(button(64, 66, hexc("#c98a4b"), face, pressed, r=18), item_button_names(item)[int(pressed)])


def build_bars():
    # top bar of the heads-up display
    bar, ctx = canvas(800, 52)
    rounded_rect(ctx, -20, -20, 840, 66, 22)
    stroke_fill(ctx, vgrad(0, 46, hexc("#b9793f"), hexc("#7a4520")), line=3)
    ctx.rectangle(0, 36, 800, 3)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.fill()
    for x in range(20, 800, 80):
        ctx.arc(x, 8, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("#e8d9a8"), 0.8)
        ctx.fill()
    save_png(bar, "ui_b_yxz.png")
    frame, ctx = canvas(156, 32)
    rounded_rect(ctx, 2, 2, 152, 28, 13)
    stroke_fill(ctx, vgrad(0, 30, hexc("#5a3518"), hexc("#3a210c")), line=2)
    save_png(frame, "ui_yxz_1.png")
    icon, ctx = canvas(26, 26)
    star_path(ctx, 13, 14, 12, 5.5)
    stroke_fill(ctx, vgrad(2, 25, GOLD_TOP, GOLD_BOTTOM), line=2)
    save_png(icon, "ui_game_score.png")
    back, ctx = canvas(186, 20)
    rounded_rect(ctx, 1.5, 1.5, 183, 17, 8)
    stroke_fill(ctx, vgrad(0, 20, hexc("#3a210c"), hexc("#5a3518")), line=2.5)
    save_png(back, "ui_Game_Process_Bar_2.png")
    fill, ctx = canvas(182, 12)
    rounded_rect(ctx, 0, 0, 182, 12, 6)
    ctx.set_source(vgrad(0, 12, hexc("#b8ff6a"), hexc("#3aa63a")))
    ctx.fill()
    rounded_rect(ctx, 3, 1.5, 176, 4, 2)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    save_png(fill, "ui_Game_Process_Bar_1.png")
    # gun energy: the frame (anchor bottom centre at (773, 168)) is drawn over the bar (anchor
    # bottom centre at (770, 197), 130 high), so its window is left clear for the bar to show
    power, ctx = canvas(40, 172)
    rounded_rect(ctx, 6.5, 4, 21, 150, 10)
    ctx.set_line_width(7)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(4)
    ctx.set_source(vgrad(0, 160, hexc("#c98a4b"), hexc("#7a4520")))
    ctx.stroke()
    rounded_rect(ctx, 10, 9, 5, 136, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    ctx.arc(20, 158, 12, 0, 2 * math.pi)
    stroke_fill(ctx, rgrad(18, 155, 13, hexc("#fff6b0"), hexc("#ff8a14")), line=2.5)
    star_path(ctx, 20, 158, 7, 3)
    stroke_fill(ctx, WHITE, line=1.2)
    save_png(power, "ui_game_power.png")
    energy, ctx = canvas(16, 130)
    rounded_rect(ctx, 0, 0, 16, 130, 7)
    ctx.set_source(vgrad(0, 130, hexc("#fff27a"), hexc("#ff5a1e")))
    ctx.fill()
    rounded_rect(ctx, 3, 2, 4, 126, 2)
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.fill()
    save_png(energy, "ui_game_star_Bar_2.png")
    spark, ctx = canvas(26, 26)
    paste(ctx, glow(26, hexc("#ffb41e")), 13, 13)
    star_path(ctx, 13, 13, 8, 3, 4)
    ctx.set_source_rgb(1, 1, 0.85)
    ctx.fill()
    save_png(spark, "ui_energy_point.png")
    # boss health bars: kill (red) and save (ice)
    for prefix, top, bottom in (("hx", hexc("#ff8a6a"), hexc("#d0261e")), ("lx", hexc("#c8f4ff"), hexc("#3a9ae0"))):
        fr, ctx = canvas(160, 22)
        rounded_rect(ctx, 1.5, 1.5, 157, 19, 9)
        stroke_fill(ctx, vgrad(0, 22, hexc("#3a210c"), hexc("#5a3518")), line=3)
        save_png(fr, "%s_01.png" % prefix)
        fi, ctx = canvas(160, 22)
        rounded_rect(ctx, 4, 4, 152, 14, 7)
        ctx.set_source(vgrad(4, 18, top, bottom))
        ctx.fill()
        rounded_rect(ctx, 8, 5.5, 144, 4, 2)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
        save_png(fi, "%s_02.png" % prefix)
    tb, ctx = canvas(140, 46)
    rounded_rect(ctx, 2, 2, 136, 42, 18)
    stroke_fill(ctx, vgrad(0, 46, hexc("#7a4a22"), hexc("#4a2a10")), line=2.5)
    save_png(tb, "ui_Special_Target_Bg.png")
    save_png(board(440, 240, r=26, seed=4), "Guide_Notice_Box_Bg.png")


def build_icons():
    for item, name in ICON_FILES.items():
        save_png(icon_picture(item), name)


def jobs():
    return [(build_words, ()), (build_fonts, ()), (build_buttons, ()), (build_bars, ()), (build_icons, ())]
