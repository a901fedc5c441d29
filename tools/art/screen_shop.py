"""Item mall, coin shop, item choice before a stage, special item pictures and the gun pictures."""
import math

import cairo

import stage_guns
from item_names import ITEM_NAMES, SPECIAL_NAMES
from common import FONT_TEXT, FONT_TITLE, canvas, rounded_rect, write_atlas
from screen_kit import (BALL_COLOURS, GOLD, GREEN, ORANGE, OUTLINE, WHITE, button,
                        button_pair, draw_ball, draw_coin, draw_star, draw_words, icon_check, plaque, save,
                        star_path, vgrad, wood_board, words)

# Shop.xml and SpecialItems.xml read these; keep them in step with tools/data/make_screen_data.py.
MALL = [  # mall tag: (normal item id, caption, amount, price)
    (item, ITEM_NAMES[item], amount, price)
    for item, amount, price in ((3, 3, 150), (6, 3, 150), (7, 3, 150), (9, 2, 300))]
COIN_PACKS = [(1, 300), (2, 800), (3, 2000)]
SPECIAL = {  # id: (name, description, price)
    1: (SPECIAL_NAMES[1], "A little luck for the road.", 200),
    2: (SPECIAL_NAMES[2], "The hole spits out the first seven balls.", 400),
    3: (SPECIAL_NAMES[3], "Every erased ball scores 10 more.", 200),
    4: (SPECIAL_NAMES[4], "New waves bring longer runs of one colour.", 200),
    5: (SPECIAL_NAMES[5], "The chains roll slower all stage.", 200),
    6: (SPECIAL_NAMES[6], "The stage uses one colour fewer.", 400),
}
GUN_TEXTS = {
    1: "A sturdy oak cannon: steady shots for every stage.",
    2: "Its full energy slows every chain down.",
    3: "Its full energy sets off a bomb in the chain.",
    4: "Its full energy loads fire balls that burn through.",
    5: "Its full energy calls down a meteor shower.",
}
GUN_TITLE_COLOURS = {1: (0.95, 0.75, 0.45), 2: (0.6, 0.95, 1.0), 3: (1.0, 0.6, 0.4), 4: (0.85, 0.7, 1.0),
                     5: (1.0, 0.9, 0.4)}


# ---------------------------------------------------------------- item icons (centred, radius r)

def icon_rainbow_ball(ctx, cx, cy, r):
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    for i, col in enumerate(BALL_COLOURS[:7]):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r * 1.1, i * 2 * math.pi / 7, (i + 1) * 2 * math.pi / 7)
        ctx.close_path()
        ctx.set_source_rgb(*col)
        ctx.fill()
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.35)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.1))
    ctx.stroke()


def icon_reverse(ctx, cx, cy, r):
    for i in range(3):
        draw_ball(ctx, cx + r * 0.55 - i * r * 0.55, cy + r * 0.3, r * 0.32, BALL_COLOURS[(i * 2 + 1) % 8])
    ctx.move_to(cx + r * 0.7, cy - r * 0.45)
    ctx.line_to(cx - r * 0.3, cy - r * 0.45)
    ctx.line_to(cx - r * 0.3, cy - r * 0.75)
    ctx.line_to(cx - r * 0.85, cy - r * 0.3)
    ctx.line_to(cx - r * 0.3, cy + r * 0.1)
    ctx.line_to(cx - r * 0.3, cy - r * 0.15)
    ctx.line_to(cx + r * 0.7, cy - r * 0.15)
    ctx.close_path()
    ctx.set_source(vgrad(cy - r * 0.75, cy + r * 0.1, (0.6, 1.0, 0.5), (0.2, 0.7, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.08))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def icon_fireball(ctx, cx, cy, r):
    ctx.move_to(cx - r * 0.55, cy + r * 0.2)
    ctx.curve_to(cx - r * 0.7, cy - r * 0.5, cx - r * 0.1, cy - r * 0.6, cx + r * 0.2, cy - r * 1.0)
    ctx.curve_to(cx + r * 0.3, cy - r * 0.6, cx + r * 0.8, cy - r * 0.4, cx + r * 0.6, cy + r * 0.25)
    ctx.close_path()
    ctx.set_source(vgrad(cy - r, cy + r * 0.3, (1.0, 0.9, 0.3), (1.0, 0.35, 0.05)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.08))
    ctx.stroke()
    draw_ball(ctx, cx, cy + r * 0.3, r * 0.55, (0.95, 0.3, 0.1))


def icon_meteor(ctx, cx, cy, r):
    for k, (dx, dy, s) in enumerate(((0.35, -0.45, 0.28), (-0.45, -0.1, 0.22), (0.1, 0.35, 0.38))):
        x, y = cx + dx * r, cy + dy * r
        ctx.move_to(x + s * r * 0.7, y - s * r * 0.7)
        ctx.line_to(x + s * r * 2.6, y - s * r * 2.6)
        ctx.line_to(x - s * r * 0.5, y - s * r * 0.9)
        ctx.close_path()
        ctx.set_source_rgba(1.0, 0.7, 0.2, 0.85)
        ctx.fill()
        ctx.arc(x, y, s * r, 0, 2 * math.pi)
        ctx.set_source(vgrad(y - s * r, y + s * r, (0.75, 0.55, 0.45), (0.4, 0.25, 0.2)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(max(1.5, r * 0.07))
        ctx.stroke()


def icon_clover(ctx, cx, cy, r):
    for a in range(4):
        ang = a * math.pi / 2 + math.pi / 4
        ctx.arc(cx + math.cos(ang) * r * 0.38, cy + math.sin(ang) * r * 0.38, r * 0.36, 0, 2 * math.pi)
        ctx.new_sub_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.1))
    ctx.stroke_preserve()
    ctx.set_source(vgrad(cy - r, cy + r, (0.6, 0.95, 0.4), (0.2, 0.6, 0.15)))
    ctx.fill()


def icon_guard(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx, cy + r * 0.45)
    ctx.scale(1, 0.45)
    ctx.arc(0, 0, r * 0.7, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(0.08, 0.04, 0.06)
    ctx.fill()
    ctx.move_to(cx, cy - r * 0.9)
    ctx.curve_to(cx + r * 0.5, cy - r * 0.7, cx + r * 0.7, cy - r * 0.7, cx + r * 0.7, cy - r * 0.6)
    ctx.curve_to(cx + r * 0.7, cy + r * 0.1, cx + r * 0.35, cy + r * 0.45, cx, cy + r * 0.6)
    ctx.curve_to(cx - r * 0.35, cy + r * 0.45, cx - r * 0.7, cy + r * 0.1, cx - r * 0.7, cy - r * 0.6)
    ctx.curve_to(cx - r * 0.7, cy - r * 0.7, cx - r * 0.5, cy - r * 0.7, cx, cy - r * 0.9)
    ctx.close_path()
    ctx.set_source(vgrad(cy - r, cy + r * 0.6, (0.6, 0.85, 1.0), (0.15, 0.4, 0.85)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.09))
    ctx.stroke()
    star_path(ctx, cx, cy - r * 0.15, r * 0.35, 0.5)
    ctx.set_source_rgb(1, 0.9, 0.4)
    ctx.fill()


def icon_score(ctx, cx, cy, r):
    draw_star(ctx, cx, cy + r * 0.05, r * 0.85, lw=max(2, r * 0.09))
    draw_words(ctx, ["+10"], cx, cy - r * 0.25, r * 0.5, FONT_TITLE, WHITE, OUTLINE, r, shadow=False)


def icon_long(ctx, cx, cy, r):
    for i in range(4):
        draw_ball(ctx, cx - r * 0.75 + i * r * 0.5, cy + math.sin(i) * r * 0.15, r * 0.3, BALL_COLOURS[3])


def icon_slow(ctx, cx, cy, r):
    ctx.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    ctx.set_source(vgrad(cy - r, cy + r, (1, 1, 1), (0.8, 0.88, 0.95)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.1))
    ctx.stroke()
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.55)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.35, cy + r * 0.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(max(2, r * 0.12))
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.1, 0, 2 * math.pi)
    ctx.fill()


def icon_less(ctx, cx, cy, r):
    draw_ball(ctx, cx - r * 0.1, cy + r * 0.05, r * 0.62, BALL_COLOURS[6])
    rounded_rect(ctx, cx + r * 0.2, cy - r * 0.95, r * 0.75, r * 0.3, r * 0.12)
    ctx.set_source_rgb(0.95, 0.25, 0.2)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2, r * 0.08))
    ctx.stroke()


def icon_gift(ctx, cx, cy, r):
    """The gift pack: a wrapped box with a lid, a gold ribbon down the front and a bow on top."""
    lw = max(2, r * 0.08)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # ground shadow
    ctx.save()
    ctx.translate(cx, cy + r * 0.92)
    ctx.scale(1, 0.18)
    ctx.arc(0, 0, r * 0.95, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    body = (cx - r * 0.82, cy - r * 0.28, r * 1.64, r * 1.16)
    lid = (cx - r * 0.96, cy - r * 0.52, r * 1.92, r * 0.34)
    band = r * 0.3
    # the box, its paper dotted a lighter pink, shaded towards the bottom and the right
    rounded_rect(ctx, *body, r * 0.06)
    ctx.set_source(vgrad(body[1], body[1] + body[3], (1.0, 0.45, 0.58), (0.78, 0.12, 0.32)))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for row in range(3):
        for col in range(4):
            x = body[0] + r * (0.22 + col * 0.42 + (0.21 if row % 2 else 0))
            y = body[1] + r * (0.3 + row * 0.36)
            ctx.arc(x, y, r * 0.07, 0, 2 * math.pi)
            ctx.new_sub_path()
    ctx.set_source_rgba(1, 0.85, 0.9, 0.55)
    ctx.fill()
    g = cairo.LinearGradient(body[0], 0, body[0] + body[2], 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
    g.add_color_stop_rgba(0.55, 1, 1, 1, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.22)
    ctx.set_source(g)
    ctx.paint()
    ctx.rectangle(body[0], body[1], body[2], r * 0.12)  # the lid's shadow on the box
    ctx.set_source_rgba(0.25, 0, 0.08, 0.35)
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, *body, r * 0.06)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(lw)
    ctx.stroke()
    # the lid, a little wider, lit from above
    rounded_rect(ctx, *lid, r * 0.08)
    ctx.set_source(vgrad(lid[1], lid[1] + lid[3], (1.0, 0.62, 0.7), (0.86, 0.22, 0.4)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.move_to(lid[0] + r * 0.14, lid[1] + r * 0.09)
    ctx.line_to(lid[0] + lid[2] - r * 0.14, lid[1] + r * 0.09)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.set_line_width(max(1, r * 0.05))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    # the ribbon down the front, over lid and box
    gold = ((1.0, 0.93, 0.5), (0.93, 0.62, 0.12))
    for top, h in ((lid[1], lid[3]), (body[1], body[3])):
        ctx.rectangle(cx - band / 2, top, band, h)
        ctx.set_source(vgrad(top, top + h, *gold))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(lw)
        ctx.stroke()
        ctx.move_to(cx - band / 2 + r * 0.08, top + r * 0.06)
        ctx.line_to(cx - band / 2 + r * 0.08, top + h - r * 0.06)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.set_line_width(max(1, r * 0.04))
        ctx.stroke()
    # the bow: two loops round a knot
    ky = lid[1] - r * 0.02
    for side in (-1, 1):
        ctx.move_to(cx, ky)
        ctx.curve_to(cx + side * r * 0.25, ky - r * 0.62, cx + side * r * 0.86, ky - r * 0.5,
                     cx + side * r * 0.62, ky - r * 0.08)
        ctx.curve_to(cx + side * r * 0.48, ky + r * 0.08, cx + side * r * 0.2, ky + r * 0.04, cx, ky)
        ctx.close_path()
        ctx.set_source(vgrad(ky - r * 0.55, ky + r * 0.05, *gold))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(lw)
        ctx.stroke()
        # the loop's inner fold
        ctx.move_to(cx + side * r * 0.12, ky - r * 0.08)
        ctx.curve_to(cx + side * r * 0.3, ky - r * 0.38, cx + side * r * 0.58, ky - r * 0.34,
                     cx + side * r * 0.52, ky - r * 0.14)
        ctx.set_source_rgba(0.6, 0.35, 0.05, 0.55)
        ctx.set_line_width(max(1, r * 0.05))
        ctx.stroke()
    rounded_rect(ctx, cx - r * 0.17, ky - r * 0.14, r * 0.34, r * 0.27, r * 0.09)
    ctx.set_source(vgrad(ky - r * 0.14, ky + r * 0.13, (1.0, 0.85, 0.35), (0.85, 0.52, 0.08)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)


SPECIAL_ICONS = {1: icon_clover, 2: icon_guard, 3: icon_score, 4: icon_long, 5: icon_slow, 6: icon_less}
MALL_ICONS = {3: icon_rainbow_ball, 6: icon_reverse, 7: icon_fireball, 9: icon_meteor}


def tile(w, h, icon, palette=((0.98, 0.92, 0.75), (0.85, 0.7, 0.45)), pressed=False, caption=None):
    surf = button(w, h, palette, "rect", pressed=pressed)
    ctx = cairo.Context(surf)
    dy = 2 if pressed else 0
    icon(ctx, w / 2, h / 2 - 4 + dy + (8 if caption else 0), min(w, h) * 0.3)
    if caption:
        draw_words(ctx, [caption], w - 10, 26 + dy, 18, FONT_TITLE, WHITE, OUTLINE, 18, shadow=False,
                   align="right")
    return surf


def price_button(name, price, palette, pressed=False, w=86, h=40):
    surf = button(w, h, palette, "round", pressed=pressed)
    ctx = cairo.Context(surf)
    dy = 2 if pressed else 0
    draw_coin(ctx, 20, h / 2 - 3 + dy, 10)
    draw_words(ctx, [str(price)], 52, h / 2 - 16 + dy, 20, FONT_TITLE, WHITE, OUTLINE, 20, shadow=False)
    save(surf, name)


# ---------------------------------------------------------------- screens

def shop_board():
    surf, ctx = wood_board(510, 420, seed=71)
    save(surf, "ui_Shop_Bg.png")
    s, c = plaque(270, 44, color=(0.45, 0.28, 0.14))
    draw_coin(c, 22, 21, 15)
    save(s, "level_shop_ShowCoin.png")


def mall():
    words("level_shop_MallTitle.png", "Item Mall", size=44, face=FONT_TITLE, fill=(WHITE, (1.0, 0.88, 0.55)))
    # gift pack row: the button sits at the right (398, 220 on the board); the row is centred at 250
    s, c = plaque(470, 112, color=(0.98, 0.88, 0.62), radius=18)
    icon_gift(c, 60, 60, 38)
    draw_words(c, ["Gift pack"], 108, 12, 26, FONT_TITLE, WHITE, OUTLINE, 26, align="left")
    gift = ["%d %s" % (n, ITEM_NAMES[item]) for item, n in ((3, 4), (6, 4), (7, 4), (9, 2))]
    draw_words(c, [gift[0] + ",", gift[1] + ", " + gift[2] + ",", gift[3]], 108, 40, 16, FONT_TEXT,
               (1.0, 0.96, 0.85), OUTLINE, 19, align="left")
    save(s, "level_shop_MallItemBg1.png")
    s, c = plaque(470, 150, color=(0.55, 0.35, 0.18), radius=18)
    save(s, "level_shop_MallItemBg2.png")
    button_pair("level_shop_MallBtnBuy", 120, 50, palette=GREEN, shape="round", label="Free!", label_size=24)
    names = {3: "level_shop_MallItemRainbow", 6: "level_shop_MallItemReversal",
             7: "level_shop_MallItemLaser", 9: "level_shop_MallItemMeteorolite"}
    for item, caption, amount, price in MALL:
        save(tile(90, 96, MALL_ICONS[item], caption="x%d" % amount), names[item] + ".png")
        # two short lines rather than one wide one: the tiles stand 100 points apart
        words(names[item] + "Name.png", caption, size=17, face=FONT_TITLE, max_w=92, pad=4, line_gap=1.0)
    price_button("level_shop_MallBtnBuy1_1.png", MALL[0][3], ORANGE)
    price_button("level_shop_MallBtnBuy1_2.png", MALL[0][3], ORANGE, pressed=True)
    price_button("level_shop_MallBtnBuy2_1.png", MALL[3][3], ORANGE)
    price_button("level_shop_MallBtnBuy2_2.png", MALL[3][3], ORANGE, pressed=True)


def coin_pile(amount, n):
    surf, ctx = canvas(130, 130)
    g = cairo.RadialGradient(65, 60, 0, 65, 60, 64)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.6)
    g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0)
    ctx.set_source(g)
    ctx.paint()
    spots = [(65, 62)] if n == 1 else ([(48, 70), (82, 70), (65, 50)] if n == 2 else
                                       [(36, 78), (65, 80), (94, 78), (50, 56), (80, 56), (65, 34)])
    for x, y in spots:
        draw_coin(ctx, x, y, 21)
    draw_words(ctx, [str(amount)], 65, 92, 26, FONT_TITLE, (WHITE, GOLD), OUTLINE, 26)
    return surf


def coin_shop():
    words("level_shop_CoinShopTitle.png", "Coin Shop", size=44, face=FONT_TITLE, fill=(WHITE, GOLD))
    for n, amount in COIN_PACKS:
        save(coin_pile(amount, n), "level_shop_CoinShopItem%d.png" % n)
        button_pair("level_shop_CoinShopBtnBuy%d" % n, 120, 52, palette=GREEN, shape="round", label="Get",
                    label_size=26)


def special_items():
    for item, (name, des, price) in SPECIAL.items():
        for suffix, pressed in (("_1", False), ("_2", True)):
            save(tile(84, 84, SPECIAL_ICONS[item], palette=((0.75, 0.9, 1.0), (0.35, 0.55, 0.9)),
                      pressed=pressed), "ui_Special_Item_%d%s.png" % (item, suffix))
        words("ui_Special_Item_%d_Name.png" % item, name, size=18, face=FONT_TEXT, max_w=120)
        words("ui_Special_Item_%d_Des.png" % item, des, size=18, max_w=300)
    for price in (200, 400):
        s, c = plaque(78, 30, color=(1.0, 0.85, 0.35))
        draw_coin(c, 16, 14, 10)
        draw_words(c, [str(price)], 48, 1, 18, FONT_TITLE, WHITE, OUTLINE, 18, shadow=False)
        save(s, "ui_Choose_Item_%d.png" % price)
    s, c = canvas(38, 38)
    c.arc(19, 19, 16, 0, 2 * math.pi)
    c.set_source(vgrad(3, 35, (0.55, 0.95, 0.35), (0.15, 0.6, 0.1)))
    c.fill_preserve()
    c.set_source_rgb(*OUTLINE)
    c.set_line_width(3)
    c.stroke()
    c.translate(19, 19)
    icon_check(c, 14)
    save(s, "ui_Choose_item_Choosed.png")


def _target(name, left, right=None, gap=0, offset=0, w=420):
    """A target line; when right is given the stage's number is drawn in a gap centred at offset."""
    size = 26
    surf, ctx = canvas(w, 44)
    if right is None:
        draw_words(ctx, [left], w / 2, 4, size, FONT_TEXT, WHITE, OUTLINE, size)
    else:
        mid = w / 2 + offset
        draw_words(ctx, [left], mid - gap / 2, 4, size, FONT_TEXT, WHITE, OUTLINE, size, align="right")
        draw_words(ctx, [right], mid + gap / 2, 4, size, FONT_TEXT, WHITE, OUTLINE, size, align="left")
    save(surf, name)


def choose_item():
    surf, ctx = wood_board(520, 440, seed=81)
    # a recessed window behind the gun preview
    ctx.arc(144, 440 - 270, 70, 0, 2 * math.pi)
    ctx.set_source_rgba(0.25, 0.13, 0.05, 0.35)
    ctx.fill()
    save(surf, "ui_Choose_Item_bg.png")
    words("ui_Choose_Item_Stage.png", "Stage", size=36, face=FONT_TITLE, fill=(WHITE, (1.0, 0.9, 0.6)))
    button_pair("ui_Choose_Item_start", 200, 72, palette=GREEN, shape="round", label="Start!", label_size=34)
    # number gaps: the board's centre is x 260; the numbers sit at 269, 223 and 264
    _target("ui_Stage_Target_9.png", "Clear every ball!")
    _target("ui_Stage_Target_2.png", "Defeat the boss!")
    _target("ui_Stage_Target_4.png", "Free the frozen friend!")
    _target("ui_Stage_Target_1.png", "Save", "birds!", gap=52, offset=269 - 260)
    _target("ui_Stage_Target_8.png", "Beat", "beetles!", gap=52, offset=223 - 260)
    _target("ui_Stage_Target_7.png", "Collect", "coins!", gap=52, offset=264 - 260)


def guns():
    """Gun titles, descriptions and shop icons; "Gun.plist" carries the gun pictures that the stage draws
    (the same frames as the stage's own gun atlas), so the item choice can show them on its own."""
    frames = {}
    for gun in stage_guns.GUNS:
        n = gun["id"]
        body = stage_guns.gun_picture(n)
        frames[gun["path"]] = body
        if gun["path1"] not in frames:
            frames[gun["path1"]] = stage_guns.gun_picture(n, firing=True)
        col = GUN_TITLE_COLOURS[n]
        words("Gun_%d.png" % n, gun["title"], size=30, face=FONT_TITLE, fill=(WHITE, col))
        words("ui_Gun_%d_Des.png" % n, GUN_TEXTS[n], size=19, max_w=270)
        s, c = canvas(84, 84)
        c.save()
        c.translate(42, 42)
        c.scale(0.7, 0.7)
        c.set_source_surface(body, -body.get_width() / 2, -body.get_height() / 2)
        c.paint()
        c.restore()
        save(s, "ui_Gun_Icon_%d.png" % n)
    write_atlas("Gun.plist", "Gun.png", frames)


def generate():
    shop_board()
    mall()
    coin_shop()
    special_items()
    choose_item()
    guns()
