#!/usr/bin/python3
"""Writes the item-skill, award, task and text tables into assets/data/ (or MC_ASSETS_OUT/data):
Skill.xml, Award.xml, DailyBossAward.xml, DailyAward.xml, DailyTask.xml, Achievement.xml, CharString.xml.

Economy in short: a first run has 80 coins; normal items cost 120-300 coins and item levels
300-1,500. A clear pays 30 coins plus the stage's own first-clear award, extra awards by stars
come on top, and the seven-day sign-in and the daily tasks add 30-300 coins a day, so a player
can take a few items into every big stage without replaying old stages.
"""
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from item_names import ITEM_NAMES, SPECIAL_NAMES  # noqa: E402

ASSETS = os.environ.get("MC_ASSETS_OUT") or os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

# AwardInfo types
COINS, SPECIAL, NORMAL = 1, 2, 3

# Pictures the task lists show (written by the art generators).
ICON_COIN = "ui_Choose_Item_coin.png"
ICON_STAR = "level_scene_AllStars.png"
ICON_ITEM = {3: "level_shop_MallItemRainbow.png", 6: "level_shop_MallItemReversal.png",
             7: "level_shop_MallItemLaser.png", 9: "level_shop_MallItemMeteorolite.png"}
ICON_CHEST = "Chest_0.png"
ICON_REVIVE = "ui_Special_Item_2_1.png"  # the guard's shield: not giving up
ICON_SPECIAL = "ui_Special_Item_3_1.png"

# Event types counted by the daily tasks
EV_MALL_BUY, EV_ITEM_USED, EV_SPECIAL_USED, EV_STAGE_STARS, EV_REVIVE, EV_COINS_SPENT, EV_CHEST = \
    1, 2, 3, 9, 13, 14, 15


def num(x):
    if isinstance(x, float):
        return ("%.2f" % x).rstrip("0").rstrip(".")
    return str(x)


def attrs(pairs):
    return " ".join("%s=%s" % (k, quoteattr(num(v) if not isinstance(v, str) else v)) for k, v in pairs)


def award_list(items):
    """'|'-separated award items, each a tuple of integers joined by ','."""
    return "|".join(",".join(str(v) for v in item) for item in items)


def write(name, root, lines):
    path = os.path.join(ASSETS, "data", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<%s>\n' % root)
        for line in lines:
            f.write("\t" + line + "\n")
        f.write("</%s>\n" % root)


# --- Skill.xml ---------------------------------------------------------------------------------
# Per item id, four levels of (TimeLast s, DamageScope points, BallEraseNum, Other); a level costs
# the coins in UPGRADE_COST to reach. Ball spacing is about 34 points, so a radius of 100 takes
# roughly three balls either side of the blast.
SKILLS = {
    1: ("Slow", [(6.0, 0, 0, 60), (8.0, 0, 0, 50), (10.0, 0, 0, 45), (12.0, 0, 0, 40)]),  # Other: % speed
    2: ("Stop", [(3.0, 0, 0, 0), (4.0, 0, 0, 0), (5.0, 0, 0, 0), (6.5, 0, 0, 0)]),
    3: ("AllUse", [(0.0, 0, 0, 1), (0.0, 0, 0, 2), (0.0, 0, 0, 3), (0.0, 0, 0, 5)]),  # Other: power balls
    4: ("Bomb", [(0.0, 80, 0, 0), (0.0, 95, 0, 0), (0.0, 110, 0, 0), (0.0, 130, 0, 0)]),
    5: ("ShotBomb", [(0.0, 70, 0, 1), (0.0, 85, 0, 2), (0.0, 100, 0, 2), (0.0, 115, 0, 3)]),
    6: ("Back", [(2.0, 0, 0, 0), (2.5, 0, 0, 0), (3.0, 0, 0, 0), (4.0, 0, 0, 0)]),
    7: ("FireGun", [(0.0, 40, 0, 1), (0.0, 46, 0, 2), (0.0, 52, 0, 2), (0.0, 60, 0, 3)]),
    8: ("MultiChangeColor", [(0.0, 70, 0, 1), (0.0, 90, 0, 2), (0.0, 110, 0, 2), (0.0, 130, 0, 3)]),
    9: ("LinghtLing", [(0.0, 0, 0, 0)] * 4),  # the meteor shower has fixed strength
    10: ("Bugs", [(0.0, 0, 3, 0), (0.0, 0, 5, 0), (0.0, 0, 7, 0), (0.0, 0, 10, 0)]),  # balls each beetle eats
    11: ("ClearColor", [(0.0, 0, 0, 1)] * 4),  # always one clearing ball
    12: ("SingleChangeColor", [(0.0, 0, 0, 2), (0.0, 0, 0, 3), (0.0, 0, 0, 4), (0.0, 0, 0, 5)]),
    13: ("LinghtLing", [(0.0, 0, 0, 0)] * 4),
}
UPGRADE_COST = [0, 300, 800, 1500]


def skill_xml():
    lines = []
    for item in sorted(SKILLS):
        name, levels = SKILLS[item]
        lines.append("<!-- %d %s -->" % (item, name))
        lines.append("<Skill %s>" % attrs([("ID", item)]))
        for lv, (time_last, scope, erase, other) in enumerate(levels):
            lines.append("\t<Lv>")
            for elem, value in (("TimeLast", float(time_last)), ("DamageScope", scope),
                                ("BallEraseNum", erase), ("BallLastProbablity", 0), ("Other", other)):
                lines.append("\t\t<%s %s/>" % (elem, attrs([("value", value)])))
            lines.append("\t\t<Cost %s/>" % attrs([("type", COINS), ("number", UPGRADE_COST[lv])]))
            lines.append("\t</Lv>")
        lines.append("</Skill>")
    write("Skill.xml", "Skills", lines)


# --- Award.xml / DailyBossAward.xml ------------------------------------------------------------
# PlayerGet: what a clear always pays; Others: one list per big stage of extra awards as
# (type, id, number, value = stars needed, chance in %).

def award_table(file_name, player_get, others):
    lines = ["<PlayerGet>"]
    for t, i, n in player_get:
        lines.append("\t<Item %s/>" % attrs([("type", t), ("id", i), ("number", n)]))
    lines.append("</PlayerGet>")
    lines.append("<Others>")
    for items in others:
        lines.append("\t<Items %s/>" % attrs([("value", award_list(items))]))
    lines.append("</Others>")
    write(file_name, "Awards", lines)


def award_xml():
    others = []
    for big in range(1, 7):
        coins = 20 + 10 * big
        others.append([
            (COINS, 0, coins, 1, 100),
            (COINS, 0, coins * 2, 3, 50),
            (NORMAL, (3, 6, 7, 9)[big % 4], 1, 2, 25),
            (SPECIAL, (2, 3, 5, 6)[big % 4], 1, 3, 10),
        ])
    award_table("Award.xml", [(COINS, 0, 30)], others)


def daily_boss_award_xml():
    others = [
        [(COINS, 0, 150, 1, 100), (NORMAL, 9, 1, 2, 50), (SPECIAL, 6, 1, 3, 30)],
        [(COINS, 0, 250, 1, 100), (NORMAL, 7, 2, 2, 50), (SPECIAL, 2, 1, 3, 30)],
        [(COINS, 0, 400, 1, 100), (NORMAL, 3, 2, 2, 50), (SPECIAL, 5, 2, 3, 30)],
    ]
    award_table("DailyBossAward.xml", [(COINS, 0, 100), (NORMAL, 9, 1)], others)


# --- DailyAward.xml: the seven days of sign-in -------------------------------------------------
DAILY_SIGN_IN = [
    [(COINS, 0, 50)],
    [(COINS, 0, 80)],
    [(COINS, 0, 60), (NORMAL, 3, 1)],
    [(COINS, 0, 120)],
    [(COINS, 0, 80), (NORMAL, 7, 1), (SPECIAL, 3, 1)],
    [(COINS, 0, 150), (NORMAL, 6, 1)],
    [(COINS, 0, 300), (NORMAL, 9, 1), (SPECIAL, 6, 1)],
]


def daily_award_xml():
    write("DailyAward.xml", "DailyAwards",
          ["<Award %s/>" % attrs([("value", award_list(day))]) for day in DAILY_SIGN_IN])


# --- DailyTask.xml / Achievement.xml -----------------------------------------------------------
# A task: (id, event type, item id, count, icon, name key, awards). Task ids are the store's
# progress slots 1 … 30, so every id is used once across all groups. The key picks the English
# name written into "TaskName"; CharString.xml holds the same name under "DailyTask_<id>" or
# "Achievement_<id>".

def T(tid, ev, item, times, icon, key, awards):
    return (tid, ev, item, times, icon, key, awards)


DAILY_GROUPS = [
    [T(1, EV_STAGE_STARS, 0, 3, ICON_STAR, "Task_Stars_3", [(COINS, 0, 40)]),
     T(2, EV_ITEM_USED, 3, 2, ICON_ITEM[3], "Task_UseItems_2", [(COINS, 0, 30)]),
     T(3, EV_COINS_SPENT, 0, 200, ICON_COIN, "Task_SpendCoins_200", [(NORMAL, 7, 1)]),
     T(4, EV_CHEST, 0, 1, ICON_CHEST, "Task_OpenChest_1", [(COINS, 0, 30)]),
     T(5, EV_SPECIAL_USED, 0, 1, ICON_SPECIAL, "Task_UseSpecial_1", [(COINS, 0, 40)])],
    [T(6, EV_STAGE_STARS, 0, 5, ICON_STAR, "Task_Stars_5", [(COINS, 0, 60)]),
     T(7, EV_ITEM_USED, 7, 3, ICON_ITEM[7], "Task_UseItems_3", [(COINS, 0, 40)]),
     T(8, EV_CHEST, 0, 2, ICON_CHEST, "Task_OpenChest_2", [(NORMAL, 3, 1)]),
     T(9, EV_MALL_BUY, 0, 1, ICON_COIN, "Task_MallBuy_1", [(COINS, 0, 50)]),
     T(10, EV_REVIVE, 0, 1, ICON_REVIVE, "Task_Revive_1", [(COINS, 0, 30)])],
    [T(11, EV_STAGE_STARS, 0, 6, ICON_STAR, "Task_Stars_6", [(COINS, 0, 70)]),
     T(12, EV_ITEM_USED, 9, 1, ICON_ITEM[9], "Task_UseItems_1", [(COINS, 0, 20)]),
     T(13, EV_COINS_SPENT, 0, 300, ICON_COIN, "Task_SpendCoins_300", [(NORMAL, 9, 1)]),
     T(14, EV_CHEST, 0, 3, ICON_CHEST, "Task_OpenChest_3", [(COINS, 0, 60)]),
     T(15, EV_SPECIAL_USED, 0, 2, ICON_SPECIAL, "Task_UseSpecial_2", [(SPECIAL, 3, 1)])],
    [T(16, EV_STAGE_STARS, 0, 4, ICON_STAR, "Task_Stars_4", [(COINS, 0, 50)]),
     T(17, EV_ITEM_USED, 6, 4, ICON_ITEM[6], "Task_UseItems_4", [(NORMAL, 6, 1)]),
     T(18, EV_COINS_SPENT, 0, 150, ICON_COIN, "Task_SpendCoins_150", [(COINS, 0, 30)]),
     T(19, EV_MALL_BUY, 0, 2, ICON_COIN, "Task_MallBuy_2", [(COINS, 0, 80)]),
     T(20, EV_CHEST, 0, 2, ICON_CHEST, "Task_OpenChest_2", [(COINS, 0, 40)])],
    [T(21, EV_STAGE_STARS, 0, 9, ICON_STAR, "Task_Stars_9", [(COINS, 0, 100), (NORMAL, 3, 1)]),
     T(22, EV_ITEM_USED, 3, 5, ICON_ITEM[3], "Task_UseItems_5", [(COINS, 0, 60)]),
     T(23, EV_REVIVE, 0, 1, ICON_REVIVE, "Task_Revive_1", [(COINS, 0, 30)]),
     T(24, EV_SPECIAL_USED, 0, 1, ICON_SPECIAL, "Task_UseSpecial_1", [(COINS, 0, 40)]),
     T(25, EV_CHEST, 0, 4, ICON_CHEST, "Task_OpenChest_4", [(SPECIAL, 2, 1)])],
    [T(26, EV_STAGE_STARS, 0, 3, ICON_STAR, "Task_Stars_3", [(COINS, 0, 40)]),
     T(27, EV_ITEM_USED, 7, 2, ICON_ITEM[7], "Task_UseItems_2", [(COINS, 0, 30)]),
     T(28, EV_COINS_SPENT, 0, 500, ICON_COIN, "Task_SpendCoins_500", [(COINS, 0, 100)]),
     T(29, EV_MALL_BUY, 0, 1, ICON_COIN, "Task_MallBuy_1", [(COINS, 0, 50)]),
     T(30, EV_CHEST, 0, 1, ICON_CHEST, "Task_OpenChest_1", [(COINS, 0, 30)])],
]

ACHIEVEMENT_GROUPS = [
    [T(1, EV_STAGE_STARS, 0, 30, ICON_STAR, "Ach_Stars_30", [(COINS, 0, 200)]),
     T(2, EV_STAGE_STARS, 0, 100, ICON_STAR, "Ach_Stars_100", [(COINS, 0, 500)]),
     T(3, EV_STAGE_STARS, 0, 200, ICON_STAR, "Ach_Stars_200", [(COINS, 0, 1000), (SPECIAL, 6, 2)]),
     T(4, EV_STAGE_STARS, 0, 324, ICON_STAR, "Ach_Stars_324", [(COINS, 0, 2000), (SPECIAL, 2, 3)])],
    [T(5, EV_ITEM_USED, 0, 10, ICON_ITEM[3], "Ach_UseItems_10", [(COINS, 0, 100)]),
     T(6, EV_ITEM_USED, 0, 50, ICON_ITEM[7], "Ach_UseItems_50", [(COINS, 0, 300)]),
     T(7, EV_ITEM_USED, 0, 200, ICON_ITEM[9], "Ach_UseItems_200", [(COINS, 0, 800), (NORMAL, 9, 3)])],
    [T(8, EV_SPECIAL_USED, 0, 5, ICON_SPECIAL, "Ach_UseSpecial_5", [(COINS, 0, 100)]),
     T(9, EV_SPECIAL_USED, 0, 30, ICON_SPECIAL, "Ach_UseSpecial_30", [(COINS, 0, 400)])],
    [T(10, EV_COINS_SPENT, 0, 1000, ICON_COIN, "Ach_SpendCoins_1000", [(NORMAL, 3, 2)]),
     T(11, EV_COINS_SPENT, 0, 5000, ICON_COIN, "Ach_SpendCoins_5000", [(NORMAL, 9, 3)]),
     T(12, EV_COINS_SPENT, 0, 20000, ICON_COIN, "Ach_SpendCoins_20000", [(SPECIAL, 6, 3), (NORMAL, 7, 3)])],
    [T(13, EV_CHEST, 0, 10, ICON_CHEST, "Ach_OpenChest_10", [(COINS, 0, 150)]),
     T(14, EV_CHEST, 0, 50, ICON_CHEST, "Ach_OpenChest_50", [(COINS, 0, 500)]),
     T(15, EV_REVIVE, 0, 5, ICON_REVIVE, "Ach_Revive_5", [(COINS, 0, 200)]),
     T(16, EV_MALL_BUY, 0, 10, ICON_COIN, "Ach_MallBuy_10", [(COINS, 0, 300)])],
]


def task_xml(file_name, groups, daily):
    lines = []
    for gid, group in enumerate(groups, 1):
        lines.append("<DailyTask %s>" % attrs([("ID", gid)]))
        for tid, ev, item, times, icon, key, awards in group:
            lines.append("\t<Task %s/>" % attrs([
                ("TaskID", tid), ("type", ev), ("TaskItemID", item), ("OperateTimes", times),
                ("IsDaily", 1 if daily else 0), ("TaskIcon", icon), ("TaskName", text_for_task(key)),
                ("Award", award_list(awards))]))
        lines.append("</DailyTask>")
    write(file_name, "DailyTasks", lines)


# --- CharString.xml ----------------------------------------------------------------------------
LANG_ENGLISH = 0

ITEM_DESCRIPTIONS = {  # names are in item_names.py
    1: "Slows every chain for a few seconds.",
    2: "Stops every chain in its tracks for a moment.",
    3: "Loads rainbow balls that match any colour.",
    4: "Blows up the balls around it.",
    5: "Loads balls that explode where they hit.",
    6: "Pushes the chains back from the hole.",
    7: "Loads fire balls that burn through the chain.",
    8: "Loads balls that paint the balls around them.",
    9: "Rocks rain down all over the stage.",
    10: "Beetles run out of the holes and eat balls.",
    11: "Removes every ball of the colour it hits.",
    12: "Loads balls that repaint the ball they hit.",
}

SPECIAL_DESCRIPTIONS = {
    1: "Brings a little luck along.",
    2: "A guardian eats balls before they reach the hole.",
    3: "Every matched ball scores 10 more points.",
    4: "New waves bring longer runs of one colour.",
    5: "The chains roll slower for the whole stage.",
    6: "The stage comes with one colour fewer.",
}

TASK_TEXTS = {
    "Task_Stars_%d": "Win %d stars in stages",
    "Task_UseItems_%d": "Use %d items in stages",
    "Task_SpendCoins_%d": "Spend %d coins",
    "Task_OpenChest_%d": "Open %d treasure chests",
    "Task_UseSpecial_%d": "Take %d special items into stages",
    "Task_MallBuy_%d": "Buy %d items in the mall",
    "Task_Revive_%d": "Revive %d times",
    "Ach_Stars_%d": "Star Collector: win %d stars",
    "Ach_UseItems_%d": "Item Master: use %d items",
    "Ach_UseSpecial_%d": "Well Prepared: take %d special items",
    "Ach_SpendCoins_%d": "Big Spender: spend %d coins",
    "Ach_OpenChest_%d": "Treasure Hunter: open %d chests",
    "Ach_Revive_%d": "Never Give Up: revive %d times",
    "Ach_MallBuy_%d": "Shopper: buy %d items in the mall",
}

NOTICE_TEXTS = [
    ("Notice_NoMoney", "Not enough coins! Visit the shop to get more."),
    ("Notice_NoHealth", "You are out of health. Wait for it to recover or get a health pack."),
    ("Notice_UnlockStage", "Collect more stars to unlock the next island."),
    ("Notice_NeedLastStage", "Clear the previous stage first."),
    ("Notice_KillDailyBoss", "You beat today's boss! Come back tomorrow for a new one."),
    ("Notice_StageUnlocked", "A new island is open!"),
    ("Notice_FirstReward", "First clear reward"),
    ("Notice_NewGun", "You got a new gun!"),
    ("Notice_YouGet", "You get"),
    ("Notice_HealthRecover", "Health recovers one point every few minutes."),
    ("Notice_GoodPlay", "Great playing! Take this gift pack."),
    ("Target_ClearAll", "Clear every ball before it reaches the hole."),
    ("Target_KillBoss", "Defeat the boss."),
    ("Target_SaveBoss", "Free the captive."),
    ("Target_SaveBirds", "Save %d birds."),
    ("Target_KillBugs", "Stop %d beetles."),
    ("Target_CollectCoins", "Collect %d coins."),
    ("Target_Score", "Score %d points."),
    ("Menu_Play", "Play"),
    ("Menu_Music", "Music"),
    ("Menu_Sound", "Sound"),
    ("Menu_Retry", "Retry"),
    ("Menu_Next", "Next"),
    ("Menu_MainMenu", "Main menu"),
    ("Menu_Shop", "Shop"),
    ("Menu_Mall", "Item mall"),
    ("Menu_Start", "Start"),
    ("Menu_Revive", "Revive"),
    ("Stage_Win", "Stage clear!"),
    ("Stage_Lose", "Out of room! The chain reached the hole."),
    ("Stage_BestScore", "Best score"),
    ("Stage_Score", "Score"),
    ("Combo", "Combo"),
    ("Chain", "Chain"),
]


def task_texts():
    """(key, text) of every daily task and achievement, by task id."""
    out = []
    for prefix, groups in (("DailyTask", DAILY_GROUPS), ("Achievement", ACHIEVEMENT_GROUPS)):
        for group in groups:
            for task in group:
                out.append(("%s_%d" % (prefix, task[0]), text_for_task(task[5])))
    return out


def text_for_task(key):
    stem, count = key.rsplit("_", 1)
    text = TASK_TEXTS[stem + "_%d"] % int(count)
    return text.replace(" 1 times", " once").replace("Open 1 treasure chests", "Open a treasure chest") \
        .replace(" 1 items", " 1 item").replace(" 1 special items", " 1 special item")


def char_string_xml():
    strings = []
    for item in sorted(ITEM_DESCRIPTIONS):
        strings += [("Item_Name_%d" % item, ITEM_NAMES[item]), ("Item_Des_%d" % item, ITEM_DESCRIPTIONS[item])]
    for item in sorted(SPECIAL_DESCRIPTIONS):
        strings += [("Special_Name_%d" % item, SPECIAL_NAMES[item]),
                    ("Special_Des_%d" % item, SPECIAL_DESCRIPTIONS[item])]
    strings += task_texts()
    strings += NOTICE_TEXTS
    lines = ["<Language %s>" % attrs([("ID", LANG_ENGLISH), ("Name", "English")])]
    for key, value in strings:
        lines.append("\t<string %s/>" % attrs([("key", key), ("value", value)]))
    lines.append("</Language>")
    write("CharString.xml", "Languages", lines)


def main():
    skill_xml()
    award_xml()
    daily_boss_award_xml()
    daily_award_xml()
    task_xml("DailyTask.xml", DAILY_GROUPS, True)
    task_xml("Achievement.xml", ACHIEVEMENT_GROUPS, False)
    char_string_xml()


if __name__ == "__main__":
    main()
