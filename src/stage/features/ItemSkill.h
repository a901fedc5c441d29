#pragma once
// Skill values of the items as the stage uses them: one SkillDes per item and level.
#include "data/BallGunDes.h"

namespace itemskill {

// The skill entry of an item at a level (1-based, clamped to the levels the data holds); an
// entry with every value 0 when the item has no skill data, so a data gap does nothing.
const SkillDes& Find(int item, int level);

// The player's level of an item (stages 7 and 10 play every item at level 4).
int PlayerLevel(int item);

// Power-ball items: their shots are loaded into the gun instead of acting at once.
inline bool IsPowerBall(int item) {
    return item == 3 || item == 5 || item == 7 || item == 8 || item == 11 || item == 12;
}

}  // namespace itemskill
