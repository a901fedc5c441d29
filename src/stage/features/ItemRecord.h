#pragma once
// Items: timed items, pre-stage items, award items on the screen, meteor showers and chests.
#include <vector>

#include "engine/Types.h"
#include "stage/StageTypes.h"

namespace mc {
class Menu;
}

struct ItemRecord {
    bool chainsStopped = false;     // the stop item holds the chains
    int timedItemKind = 0;          // running timed item, 0 for none
    float timedItemElapsed = 0.f;
    float timedItemDuration = 0.f;  // seconds the running timed item lasts
    bool holeEaterMode = false;     // pre-stage item: the holes eat the first balls
    int extraRun = 0;               // pre-stage item: longer runs of one colour
    bool dropOneColour = false;     // pre-stage item: one colour less
    std::vector<NewItemOutLast> awardItems;
    mc::Menu* itemMenu = nullptr;   // the item buttons, tagged by item id
    bool buttonItemMaxLevel = false;  // the next item step uses level 4 (an item button)
    bool shotBombFromButton = false;  // the next bomb-ball hit uses level 3
    bool fireBallFromButton = false;  // the next fire-ball hit uses level 3
    std::vector<mc::Vec2> atomTargets;  // meteor targets without their rock yet
    int atomShowers = 0;                // showers feeding the running meteor timer
    float chestAge = 0.f;               // seconds since the newest chest came
    bool chestGone = true;              // no uneaten chest since the last one was eaten
};
