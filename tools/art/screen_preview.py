#!/usr/bin/env python3
"""Composes the screens from the generated pictures at the positions the game places them (design points,
origin bottom left) and writes docs/art/screens.png, a sheet for reviewing the menus and overlays as
the player sees them. Not part of tools/make-assets: run it by hand after regenerating the art."""
import io
import os
import sys

import cairo
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import ASSETS, FONT_TEXT  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "docs", "art", "screens.png")


def load(name):
    path = os.path.join(ASSETS, name)
    if name.endswith(".jpg"):
        buf = io.BytesIO()
        Image.open(path).convert("RGBA").save(buf, "PNG")
        buf.seek(0)
        return cairo.ImageSurface.create_from_png(buf)
    return cairo.ImageSurface.create_from_png(path)


def atlas_frame(plist, frame):
    import re
    text = open(os.path.join(ASSETS, plist), encoding="utf-8").read()
    entry = re.search(r"<key>%s</key>\s*<dict>(.*?)</dict>" % re.escape(frame), text, re.S).group(1)

    def numbers(key):
        m = re.search(r"<key>%s</key>\s*<string>([^<]*)</string>" % key, entry)
        return [int(v) for v in re.findall(r"-?\d+", m.group(1))] if m else None

    x, y, w, h = numbers("frame")
    tx, ty = (numbers("sourceColorRect") or [0, 0])[:2]  # a trimmed frame goes back into its whole size
    fw, fh = numbers("sourceSize") or [w, h]
    sheet = load(re.search(r"<key>textureFileName</key>\s*<string>([^<]*)</string>", text).group(1))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, fw, fh)
    ctx = cairo.Context(surf)
    ctx.rectangle(tx, ty, w, h)
    ctx.clip()
    ctx.set_source_surface(sheet, tx - x, ty - y)
    ctx.paint()
    return surf


class Screen:
    """One 800 x 480 frame; positions in design points, y up."""

    def __init__(self, background=None):
        self.surf = cairo.ImageSurface(cairo.FORMAT_RGB24, 800, 480)
        self.ctx = cairo.Context(self.surf)
        self.ctx.set_source_rgb(0.2, 0.3, 0.4)
        self.ctx.paint()
        if background:
            self.put(background, 400, 240)

    def put(self, pic, x, y, ax=0.5, ay=0.5, scale=1.0, rot=0.0, parent=None, alpha=1.0):
        """Draws a picture (a name or a surface); parent is a placed node (its bottom-left corner and size)."""
        surf = load(pic) if isinstance(pic, str) else pic
        w, h = surf.get_width(), surf.get_height()
        if parent:
            x, y = parent[0] + x, parent[1] + y
        c = self.ctx
        c.save()
        c.translate(x, 480 - y)
        c.rotate(rot * 3.14159265 / 180)
        c.scale(scale, scale)
        c.translate(-w * ax, -h * (1 - ay))
        c.set_source_surface(surf, 0, 0)
        c.paint_with_alpha(alpha)
        c.restore()
        return (x - w * ax * scale, y - h * ay * scale, w, h)

    def digits(self, font, text, x, y, gw, gh, ax=0.0, ay=0.0, scale=1.0, parent=None):
        strip = load(font)
        if parent:
            x, y = parent[0] + x, parent[1] + y
        x0 = x - len(text) * gw * scale * ax
        for i, ch in enumerate(text):
            k = ord(ch) - ord("0")
            c = self.ctx
            c.save()
            c.translate(x0 + i * gw * scale, 480 - y - gh * scale * (1 - ay))
            c.scale(scale, scale)
            c.rectangle(0, 0, gw, gh)
            c.clip()
            c.set_source_surface(strip, -k * gw, 0)
            c.paint()
            c.restore()

    def dim(self, opacity):
        self.ctx.set_source_rgba(0, 0, 0, opacity / 255.0)
        self.ctx.paint()


def main_menu():
    s = Screen()
    s.put("MainMenu_Long.jpg", 400, 0, ay=0)
    s.put("ui_mainmenu_bg.png", 400, 0, ay=0)
    s.put("logo.png", 400, 355)
    s.put("play1.png", 400, 136)
    s.put("ui_mainmenu_music_2.png", 610, 30)
    s.put("ui_mainmenu_sound_2.png", 670, 30)
    s.put("ui_mainmenu_feedback.png", 750, 50)
    return s


SLOTS = [(0.9, 255, (400, 148)), (0.5, 204, (690, 213)), (0.3, 153, (530, 276)), (0.2, 102, (400, 307)),
         (0.3, 153, (253, 276)), (0.5, 204, (127, 213))]


def stage_map():
    s = Screen("SelectScene_Bg.jpg")
    for slot in (3, 2, 4, 1, 5, 0):
        scale, opacity, (x, y) = SLOTS[slot]
        island = atlas_frame("SelectScene.plist", "SelectScene%d.png" % (slot + 1))
        pic = s.put(island, x, y + 120, scale=scale, alpha=opacity / 255.0)
        w = island.get_width() * scale
        s.put("ui_xg_9.png", pic[0] + w / 2, pic[1] + 30 * scale, scale=scale, alpha=opacity / 255.0)
        s.digits("level_font_IslandStarNum.png", "7:54", pic[0] + w / 2 + 12 * scale, pic[1] + 30 * scale,
                 16, 17, scale=scale)
        if slot >= 3:
            s.put("level_scene_Lock.png", x, y + 120, scale=0.8 * scale, alpha=opacity / 255.0)
    s.put("ui_Current.png", 400 - 10 * 0.9, 268 + 130 * 0.9)
    for i in range(6):
        s.put("ui_xg_15.png", 274 + 49 * i, 132)
    s.put("ui_xg_16.png", 274, 132)
    for i in range(1, 7):
        b = s.put("ui_xg_1.png", 114 * i - 69 + 70, 52 + 17)
        if i <= 3:
            s.digits("level_font_LevelCube.png", str(i), b[2] / 2, b[3] / 2, 23, 32, ax=0.5, ay=0.5, parent=b)
            for j in range(3 if i < 3 else 1):
                s.put("ui_xg_4.png", j * b[2] / 2, 5, ax=j * 0.5, parent=b)
        else:
            s.put("ui_xg_3.png", b[2] / 2, b[3] / 2, parent=b)
    s.put("ui_xg_5.png", 37, 72)
    s.put("ui_xg_7.png", 763, 72)
    s.put("level_scene_AllStars.png", 107, 452, ax=0)
    s.digits("level_font_IslandStarNum.png", "8:9", 143, 452, 16, 17, ay=0.5)
    s.put("ui_xg_10.png", 559, 452, ax=0)
    s.digits("level_font_CoinNum.png", "1280", 605, 452, 16, 21, ay=0.5, scale=1.2)
    s.put("ui_xg_13.png", 40, 448)
    s.put("level_scene_StoreBtn_1.png", 763, 452)
    s.put("ui_xg_11.png", 708, 452)
    return s


def unlock_board():
    s = stage_map()
    s.dim(150)
    b = s.put("level_unlock_Board.png", 400, 270)
    s.put("level_unlock_BtnBuy_1.png", 308, 54, parent=b)
    s.put("level_unlock_BtnClose_1.png", 397, 163, parent=b)
    s.put("ui_xg_4.png", 321, 146, parent=b)
    s.digits("level_font_UnlockFont.png", "23", 278, 147, 21, 25, ax=0.5, ay=0.5, parent=b)
    return s


def choose_item():
    s = stage_map()
    s.dim(125)
    b = s.put("ui_Choose_Item_bg.png", 400, 250)
    w = b[2]
    s.digits("level_font_LevelNo.png", "12", 326, 405, 31, 36, ax=0.5, ay=0.5, parent=b)
    s.put("ui_Choose_Item_Stage.png", 228, 405, parent=b)
    s.put(atlas_frame("Gun.plist", "Shooter_1.png"), 144, 270, parent=b)
    s.put("ui_Gun_1_Des.png", 330, 245, parent=b)
    s.put("Gun_1.png", 320, 307, parent=b)
    for c, item in enumerate((2, 3, 5, 6)):
        btn = s.put("ui_Special_Item_%d_1.png" % item, 123 + 91 * c, 135, parent=b)
        s.put("ui_Special_Item_%d_Name.png" % item, btn[2] / 2, -21, scale=0.85, parent=btn)
        if item == 3:
            s.digits("ui_number_alluse.png", "2", btn[2], 5, 13, 20, ax=1, parent=btn)
        else:
            s.put("ui_Choose_Item_%d.png" % (400 if item in (2, 6) else 200), btn[2] / 2, 0, parent=btn)
        if item == 2:
            s.put("ui_Choose_item_Choosed.png", btn[2], btn[3] - 20, ax=1, ay=1, parent=btn)
    s.put("ui_Choose_Item_start_1.png", w / 2, 10, parent=b)
    s.put("ui_shop_close.png", 474, 347, parent=b)
    s.put("ui_Stage_Target_1.png", w / 2, 355, parent=b)
    s.digits("ui_Choose_Num.png", "12", 269, 354, 15, 23, ax=0.5, ay=0.5, parent=b)
    return s


def item_mall():
    s = stage_map()
    s.dim(180)
    b = s.put("ui_Shop_Bg.png", 400, 240)
    w = b[2]
    s.put("level_shop_MallTitle.png", w / 2, 393, parent=b)
    s.put("level_shop_ShowCoin.png", w / 2, 327, parent=b)
    s.put("level_shop_MallItemBg1.png", w / 2, 250, parent=b)
    s.put("level_shop_MallItemBg2.png", w / 2, 115, parent=b)
    s.digits("level_font_CoinNum.png", "1280", 165, 327, 16, 21, ay=0.5, parent=b)
    s.put("ui_shop_close.png", 466, 364, parent=b)
    s.put("level_shop_MallBtnBuy_1.png", 398, 220, parent=b)
    for i, pic in enumerate(("Rainbow", "Reversal", "Laser", "Meteorolite")):
        item = s.put("level_shop_MallItem%s.png" % pic, 105 + 100 * i, 121, parent=b)
        s.put("level_shop_MallItem%sName.png" % pic, item[2] / 2, item[3] - 15, ay=0, parent=item)
        s.put("level_shop_MallBtnBuy%s_1.png" % ("2" if i == 3 else "1"), item[2] / 2, -15, ay=0, parent=item)
    return s


def coin_shop():
    s = stage_map()
    s.dim(180)
    b = s.put("ui_Shop_Bg.png", 400, 240)
    w = b[2]
    s.put("level_shop_CoinShopTitle.png", w / 2, 393, parent=b)
    s.put("level_shop_ShowCoin.png", w / 2, 327, parent=b)
    s.digits("level_font_CoinNum.png", "80", 165, 327, 16, 21, ay=0.5, parent=b)
    for n, x in enumerate((110, 255, 400), start=1):
        s.put("level_shop_CoinShopItem%d.png" % n, x, 183, parent=b)
        s.put("level_shop_CoinShopBtnBuy%d_1.png" % n, x, 99, parent=b)
    s.put("ui_shop_close.png", 466, 364, parent=b)
    return s


def stage_backdrop():
    name = "StageBg_1.png"
    return Screen(name if os.path.exists(os.path.join(ASSETS, name)) else "SelectScene_Bg.jpg")


def pause():
    s = stage_backdrop()
    s.dim(180)
    p = s.put("ui_game_pause_bg.png", 400, 240)
    s.put("ui_Pause.png", 229, 260, parent=p)
    for name, x, y in (("ui_next_1.png", 360, 35), ("ui_retry_1.png", 223, 35), ("ui_zhuye_1.png", 86, 35),
                       ("ui_pause_music_2.png", 293, 159), ("ui_pause_sound_2.png", 153, 159)):
        s.put(name, x, y, parent=p)
    return s


def _star_slots(s, p, x, won):
    for i, (dx, y, rot) in enumerate(((-136, 404, -15), (0, 421, 0), (136, 404, 15))):
        s.put("ui_shenli_4.png", x + dx, y, rot=rot, parent=p)
        if i < won:
            s.put("ui_shenli_3.png", x + dx, y, rot=rot, parent=p)


def victory():
    s = stage_backdrop()
    s.dim(200)
    p = s.put("ui_shenli_0.png", 400, 240)
    x = p[2] / 2
    _star_slots(s, p, x, 2)
    s.put("ui_shenli_Complete.png", x, 307, parent=p)
    s.put("ui_shenli_1.png", x, 202, parent=p)
    s.put("ui_shenli_5.png", x - 3, 220, ax=1, parent=p)
    s.digits("game_font_VictoryScore.png", "12340", x + 3, 220, 40, 51, ay=0.5, parent=p)
    s.put("ui_shenli_6.png", x - 3, 168, parent=p)
    s.digits("game_font_VictoryBest.png", "15000", x + 3, 168, 25, 31, ay=0.5, parent=p)
    for name, dx, y in (("ui_next_1.png", 114, 79), ("ui_retry_1.png", 0, 72), ("ui_zhuye_1.png", -114, 79)):
        s.put(name, x + dx, y, parent=p)
    return s


def failure():
    s = stage_backdrop()
    s.dim(200)
    p = s.put("game_over_Board.png", 400, 240)
    x = p[2] / 2
    _star_slots(s, p, x, 0)
    s.put("game_over_YouLose.png", x, 290, parent=p)
    s.put("game_over_Notice1.png", x, 200, parent=p)
    for name, dx, y in (("game_over_BtnMall_1.png", 114, 79), ("ui_retry_1.png", 0, 72),
                        ("ui_zhuye_1.png", -114, 79)):
        s.put(name, x + dx, y, parent=p)
    return s


def health():
    s = stage_backdrop()
    s.dim(100)
    p = s.put("ui_Health_Bg.png", 400, 240)
    w = p[2]
    s.put("ui_Health_1.png", w / 2, 317, parent=p)
    s.put("ui_Health_Notice_1.png", w / 2, 209, parent=p)
    s.put("ui_Health_Notice_2.png", w / 2, 124, parent=p)
    s.put("ui_Notice_4.png", w / 2, 98, parent=p)
    s.put("ui_Health_Btn_Recover_1.png", w / 2, 63, parent=p)
    s.put("ui_shop_close.png", 374, 283, parent=p)
    return s


def health_pack():
    s = stage_backdrop()
    s.dim(200)
    b = s.put("ui_Gift_Bg.png", 400, 240)
    w, h = b[2], b[3]
    s.put("ui_Gift_Bg_1.png", w / 2, h / 2 - 12, parent=b)
    s.put("ui_Good_Play_Title.png", w / 2, 394, parent=b)
    s.put("ui_Good_Play_Cotent.png", w / 2 - 15, h / 2 - 1, parent=b)
    s.put("ui_Notice_6.png", w / 2, 38, parent=b)
    s.put("ui_BestAward_Close_2.png", 436, 358, parent=b)
    s.put("ui_BestAward_Get_1.png", w / 2, 10, parent=b)
    return s


def tutorial():
    s = stage_backdrop()
    cover = cairo.ImageSurface(cairo.FORMAT_ARGB32, 800, 480)
    c = cairo.Context(cover)
    c.set_source_rgba(0, 0, 0, 0.7)
    c.paint()
    hole = load("UI_Guide_Circle.png")
    c.save()
    c.translate(300, 480 - 260)
    c.scale(1.2, 1.2)
    c.set_operator(cairo.OPERATOR_DEST_OUT)
    c.set_source_surface(hole, -hole.get_width() / 2, -hole.get_height() / 2)
    c.paint()
    c.restore()
    s.put(cover, 400, 240)
    b = s.put("game_guide_Board.png", 550, 200)
    s.put("Base_Notice_1.png", b[2] / 2, b[3] / 2, parent=b)
    s.put(atlas_frame("Figer.plist", "ui_Figer_1.png"), 300, 260, ax=0.3, ay=0.8, scale=0.5)
    box = s.put("ui_Boss_Words_Box.png", 110, 405, ax=0)
    s.put("ui_YouGet.png", box[2] / 2, box[3] / 2 + 10, parent=box)
    return s


SCREENS = [("main menu", main_menu), ("stage map", stage_map), ("unlock board", unlock_board),
           ("item choice", choose_item), ("item mall", item_mall), ("coin shop", coin_shop),
           ("pause", pause), ("victory", victory), ("failure", failure),
           ("health recovery", health), ("health pack", health_pack), ("tutorial and boss words", tutorial)]


def main():
    cols, scale, label = 3, 0.5, 18
    cell_w, cell_h = int(800 * scale), int(480 * scale) + label
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell_w + (cols + 1) * 8,
                               ((len(SCREENS) + cols - 1) // cols) * (cell_h + 8) + 8)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.12, 0.1, 0.08)
    ctx.paint()
    ctx.select_font_face(FONT_TEXT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(13)
    for i, (title, build) in enumerate(SCREENS):
        x = 8 + (i % cols) * (cell_w + 8)
        y = 8 + (i // cols) * (cell_h + 8)
        ctx.set_source_rgb(1, 0.95, 0.85)
        ctx.move_to(x, y + 13)
        ctx.show_text(title)
        ctx.save()
        ctx.translate(x, y + label)
        ctx.scale(scale, scale)
        ctx.set_source_surface(build().surf, 0, 0)
        ctx.paint()
        ctx.restore()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    sheet.write_to_png(OUT)
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
