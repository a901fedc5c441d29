#pragma once
// The boss of a kill-the-boss or save-the-boss stage.
#include <vector>

#include "data/BossDes.h"
#include "engine/Types.h"

namespace mc {
class Node;
class Sprite;
}  // namespace mc

struct BossRecord {
    int bossHealth = 0;
    int bossMaxHealth = 0;
    mc::Vec2 bossPos;
    std::vector<int> bossAttackColours;
    int bossSkill = 0;                          // attack being played, 1 ... 7, or 0
    int bossSkillArgs[6] = {0, 0, 0, 0, 0, 0};  // its numbers; the value is the second
    float bossScale = 1.f;                      // the boss block's scale and rotation
    float bossRotation = 0.f;
    float bossBarFullScale = 0.f;               // the fill's horizontal scale at full health
    mc::Sprite* bossBarBack = nullptr;          // children of the layer while the boss lives
    mc::Sprite* bossBarFill = nullptr;
    mc::Node* bossNode = nullptr;               // kill: the animation; save: the picture in ice
    char bossDeadPrefix[64] = {};
    int bossDeadFrames = 0;
    bool bossHasSkills = false;                 // the stage's boss skills, kill-the-boss only
    bool bossAttackHeld = false;                // an attack that ended while the stage was covered
    SpecialBossSkill bossSkills;                // pairs and records are used once, in list order
};
