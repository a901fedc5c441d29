#pragma once
// Birds, beetles, coins, stones and the screen shake.
#include <map>
#include <vector>

#include "data/SceneInfo.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "stage/StageTypes.h"

struct CreatureRecord {
    int birdsToSave = 0;
    int birdsSaved = 0;
    int bugsToKill = 0;
    int bugsKilled = 0;
    int coinsToCollect = 0;
    int coinsCollected = 0;
    std::vector<BugDes> itemBugs;   // beetles of the bug item
    std::vector<BugDes> bonusBugs;  // beetles of the victory run
    int bugItemRuns = 0;  // bug items used; an eaten ball carrying the item starts a new run
    int birdPath = 0;     // path and ball id of the beetle a bird flies to
    int birdPrey = 0;
    bool countedTargetDone = false;
    std::vector<ItemLikeStoneInfo> stonePlaces;
    int stoneLimit = 0;
    std::map<int, mc::RefPtr<mc::Sprite>> stones;  // place index -> the stone standing there
    int stoneCount = 0;
    int shakeCount = 0;         // cycles of four ticks in the running shake
    float shakeInterval = 0.f;  // seconds between ticks
    float shakeAmplitude = 0.f;
    int shakeStep = 0;          // ticks done
};
