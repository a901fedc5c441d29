// The meteor shower (items 9 and 13): rocks fall on a grid of 128 targets covering the screen,
// three every 0.1 s, and each one destroys the balls within 60 points of where it lands.
#include <cstdio>
#include <cstdlib>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/TextureCache.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

constexpr int kRockZ = 100000000;
constexpr int kShockZ = 100000000;
// The 16 columns and the cell size are written out again in HandAtombomb, so changing this count
// alone only adds or drops cells in the top rows.
constexpr int kTargetCount = 128;  // a 16 x 8 grid, 50 x 60 points a cell
constexpr int kRocksPerRun = 3;
constexpr int kRockRadius = 60;
constexpr int kCoinChance = 5;     // per cent of the rocks that drop a coin
// A rock falls from upper right: it starts this far from its target and lands this far from it.
const mc::Vec2 kRockStart(1000.f, 620.f);
const mc::Vec2 kRockLanding(114.f, 69.f);
// The first rock of a shower.
const mc::Vec2 kFirstRockStart(1400.f, 860.f);
// Start and end are the point (400, 240) plus the same two offsets the other rocks use.
const mc::Vec2 kFirstRockEnd(514.f, 309.f);

}  // namespace

// The point passed in is ignored. A call during a running shower refills the whole grid, dropping
// what was left of it, and raises atomShowers so the rocks fall faster.
void HelloWorld::HandAtombomb(const mc::Vec2&) {
    atomTargets.clear();
    atomTargets.reserve(kTargetCount);
    for (int i = 0; i < kTargetCount; ++i) {
        // Index 17 is column 1, row 1, which gives (75, 90); the last, 127, gives (775, 450).
        atomTargets.emplace_back(float((i % 16) * 50 + 25), float((i / 16) * 60 + 30));
    }
    ThrowRock(kFirstRockStart, kFirstRockEnd, true);
    ++atomShowers;
    schedule(schedule_selector(HelloWorld::AtombScheduleSelector), 0.1f);
}

// One shower throws 3 rocks a run: 42 runs use 126 targets, and the 43rd throws the last 2, finds
// the list empty and stops the schedule. With two showers counted, a run throws 6.
void HelloWorld::AtombScheduleSelector(float) {
    const int rocks = kRocksPerRun * (atomShowers > 0 ? atomShowers : 1);
    for (int k = 0; k < rocks; ++k) {
        if (atomTargets.empty()) {
            unschedule(schedule_selector(HelloWorld::AtombScheduleSelector));
            atomShowers = 0;
            return;
        }
        const size_t pick = size_t(lrand48() % long(atomTargets.size()));
        const mc::Vec2 target = atomTargets[pick];
        // A used target leaves the list, so no cell is picked twice from one filling of the grid.
        atomTargets.erase(atomTargets.begin() + long(pick));
        ThrowRock(target + kRockStart, target + kRockLanding, false);
    }
}

void HelloWorld::ThrowRock(const mc::Vec2& start, const mc::Vec2& end, bool first) {
    mc::Sprite* rock = stageart::MakeSprite("Rock_0.png");
    // An empty sprite still flies and lands, so the balls are hit even when the picture is
    // missing.
    if (!rock) rock = mc::Sprite::create();
    rock->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    rock->setPosition(start);
    rock->setRotation(-120.f);
    rock->setScale(0.8f);
    addChild(rock, kRockZ, kRockTag);
    std::vector<mc::FiniteTimeAction*> flight;
    flight.push_back(mc::MoveTo::create(1.f, end));
    if (first) flight.push_back(mc::CallFunc::create(this, callfunc_selector(HelloWorld::StoneGroundCallBack)));
    // This comes last because it removes the rock that runs the sequence.
    flight.push_back(mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::AtomCallBack)));
    rock->runAction(mc::Sequence::create(flight));
}

void HelloWorld::StoneGroundCallBack() {
    CJniCALLMgr::instance().SendAdsEvent(14, 30, 1);
    ShakeScene(68, 0.01f, 2.f, true);
}

void HelloWorld::AtomCallBack(mc::Node* rock) {
    // The position is copied first, as the rock may be gone once it leaves its parent.
    const mc::Vec2 at = rock->getPosition();
    rock->removeFromParent();
    if (lrand48() % 100 < kCoinChance) {
        AddCoin(1);
        CAudioMgr::instance().PlayEffect("Bug_Coin.mp3");
        CoinPop(at);
    }
    // The frames are loaded at the first landing and kept for later ones; all are cut to the size
    // of picture 0.
    if (shockFrames_.empty()) {
        mc::TextureCache& textures = mc::TextureCache::instance();
        if (mc::Texture2D* first = textures.addImage("Shockwave_0.png")) {
            const mc::Rect cut(0.f, 0.f, float(first->getPixelsWide()), float(first->getPixelsHigh()));
            char name[32];
            for (int i = 1; i <= 10; ++i) {
                std::snprintf(name, sizeof name, "Shockwave_%d.png", i);
                mc::Texture2D* texture = textures.addImage(name);
                if (texture) shockFrames_.emplace_back(mc::SpriteFrame::create(texture, cut));
            }
        }
    }
    if (mc::Sprite* wave = stageart::MakeSprite("Shockwave_0.png")) {
        wave->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        wave->setPosition(at - mc::Vec2(30.f, 20.f));
        wave->setScale(0.5f);
        addChild(wave, kShockZ);
        std::vector<mc::SpriteFrame*> frames;
        frames.reserve(shockFrames_.size());
        for (const auto& frame : shockFrames_) frames.push_back(frame.get());
        std::vector<mc::FiniteTimeAction*> life;
        // Without frames the wave is removed at once; ten frames last 0.5 s.
        if (!frames.empty()) life.push_back(mc::Animate::create(mc::Animation::createWithSpriteFrames(frames, 0.05f)));
        life.push_back(mc::RemoveSelf::create());
        wave->runAction(mc::Sequence::create(life));
    }
    CJniCALLMgr::instance().SendAdsEvent(14, 30, 1);
    // The distance is measured from the landing point, not from the grid target or the shifted
    // wave, and each ball gives a quarter of the usual energy.
    BombBallsInSrope(at, kRockRadius, true);
}
