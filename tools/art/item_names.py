"""The one list of item names: CharString.xml, the shop pictures and the lessons all take them from here."""

ITEM_NAMES = {  # normal item id: name
    1: "Slow Down",
    2: "Freeze",
    3: "Rainbow Ball",
    4: "Bomb",
    5: "Bomb Ball",
    6: "Reverse",
    7: "Fire Ball",
    8: "Paint Splash",
    9: "Meteor Shower",
    10: "Beetle Swarm",
    11: "Colour Clear",
    12: "Paint Ball",
}

SPECIAL_NAMES = {  # special item id: name
    1: "Lucky Clover",
    2: "Hole Guard",
    3: "Score Boost",
    4: "Long Runs",
    5: "Slow Start",
    6: "One Colour Less",
}
