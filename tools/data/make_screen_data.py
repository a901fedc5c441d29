#!/usr/bin/env python3
"""Writes the screens' data files: "SpecialItems.xml" (pre-stage items), "Shop.xml" (shop props, gun
entries, coin packs, item mall prices) and "MapPos.xml" (stage map pieces and stage markers)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from common import ASSETS  # noqa: E402
from screen_shop import COIN_PACKS, GUN_TEXTS, MALL, SPECIAL  # noqa: E402

# Wheel slot positions of the stage map (screen points: the wheel's area starts 120 points up).
WHEEL_SLOTS = [(400, 148), (690, 213), (530, 276), (400, 307), (253, 276), (127, 213)]
MALL_PICTURES = {3: "level_shop_MallItemRainbow", 6: "level_shop_MallItemReversal",
                 7: "level_shop_MallItemLaser", 9: "level_shop_MallItemMeteorolite"}
MALL_TEXTS = {3: "Loads rainbow balls that match any colour",
              6: "Pushes every chain back for a moment",
              7: "Loads fire balls that burn through the chain",
              9: "Rains meteors on the chains"}


def write(name, lines):
    path = os.path.join(ASSETS, "data", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("\n".join(lines) + "\n")


def special_items():
    lines = ["<SpecialItems>"]
    for item, (name, _des, price) in sorted(SPECIAL.items()):
        lines.append('\t<Item ID="%d" Coin="%d" Image1="ui_Special_Item_%d_1.png" Image2="ui_Special_Item_%d_2.png" '
                     'Name="ui_Special_Item_%d_Name.png" Des="ui_Special_Item_%d_Des.png"/>'
                     % (item, price, item, item, item, item))
    lines.append("</SpecialItems>")
    write("SpecialItems.xml", lines)


def shop():
    lines = ["<Shop>", "\t<props>"]
    for item, _caption, _amount, _price in MALL:
        base = MALL_PICTURES[item]
        lines.append('\t\t<Prop ID="%d" Name="%sName.png" Icon="%s.png" Description="%s" Level="1"/>'
                     % (item, base, base, MALL_TEXTS[item]))
    lines += ["\t</props>", "\t<Guns>"]
    for gun in sorted(GUN_TEXTS):
        lines.append('\t\t<Prop ID="%d" Name="Gun_%d.png" Icon="ui_Gun_Icon_%d.png" Description="ui_Gun_%d_Des.png"/>'
                     % (gun, gun, gun, gun))
    lines += ["\t</Guns>", "\t<Money>", "\t\t<DiamondToCoin>"]
    # The coin packs are free in this game: "DiamonNum" stays 0.
    for pack, coins in COIN_PACKS:
        lines.append('\t\t\t<Coin ID="%d" Pic="level_shop_CoinShopItem%d.png" DiamonNum="0" Coin="%d"/>'
                     % (pack, pack, coins))
    lines += ["\t\t</DiamondToCoin>", "\t\t<RMBToDiamond>"]
    # Item mall, tags 1 to 4: "Money" is the coin price, "Diamond" the number of items bought.
    for tag, (item, _caption, amount, price) in enumerate(MALL, start=1):
        lines.append('\t\t\t<Diamond ID="%d" Pic="%s.png" Money="%d" Diamond="%d"/>'
                     % (tag, MALL_PICTURES[item], price, amount))
    lines += ["\t\t</RMBToDiamond>", "\t</Money>", "</Shop>"]
    write("Shop.xml", lines)


def map_pos():
    lines = ["<MapPos>", "\t<BackGrounds>", '\t\t<BackGround Image="SelectScene_Bg.jpg" PosX="400" PosY="240"/>']
    for b, (x, y) in enumerate(WHEEL_SLOTS, start=1):
        lines.append('\t\t<BackGround Image="SelectScene%d.png" PosX="%d" PosY="%d"/>' % (b, x, y + 120))
    lines += ["\t</BackGrounds>", "\t<Poses>"]
    # One marker per stage: its button's centre in the strip's content, with the way to the next button.
    for stage in range(1, 109):
        i = (stage - 1) % 18 + 1
        x, y = 114 * i - 69, 52
        if i < 18:
            mid = "|".join("%d,%d" % (x + 114 * k // 4, y) for k in (1, 2, 3))
        else:
            mid = "%d,%d" % (x, y)
        lines.append('\t\t<Pos PosX="%d" PosY="%d" MidPos="%s"/>' % (x, y, mid))
    lines += ["\t</Poses>", "</MapPos>"]
    write("MapPos.xml", lines)


def main():
    special_items()
    shop()
    map_pos()


if __name__ == "__main__":
    main()
