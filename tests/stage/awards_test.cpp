// Awards on the screen: the combo award items' life and collection, the random award chest (its
// coming, opening by a shot, fade and contents) and the gap attraction of the chains.
#include <algorithm>
#include <cstdlib>

#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

class AwardsTest : public ShooterTest {
protected:
    void SetUp() override {
        ShooterTest::SetUp();
        ASSERT_EQ(CConfigFileMgr::instance().LoadSkillConfig(), 1);
        w->phase = StagePhase::Playing;
        // A stage whose chest stands at (600, 120) and lasts 3 s, holding nothing by default.
        stageInfo = w->sceneInfo;
        info = *w->sceneInfo;
        ItemLikeStoneInfo place;
        place.posX = 600.f;
        place.posY = 120.f;
        place.scale = 1.f;
        info.randomAwardItems = {place};
        info.randomAwardLastTime = 3.f;
        info.coinProb = info.diamandProb = info.skillProb = 0;
        w->sceneInfo = &info;
    }
    void TearDown() override {
        if (w) w->sceneInfo = stageInfo;
        ShooterTest::TearDown();
    }
    mc::Node* chest() const { return w->getChildByTag(HelloWorld::kChestTag); }
    mc::Node* chestLight() const { return w->getChildByTag(HelloWorld::kChestLightTag); }
    // An award item of a kind lying still at a point, as the matching drops it.
    NewItemOutLast& dropItem(int kind, const mc::Vec2& at) {
        w->DropComboAwardItem(0, at);
        NewItemOutLast& item = w->awardItems.back();
        item.sprite->stopAllActions();
        item.sprite->setPosition(at);
        item.sprite->setTag(kind);
        return item;
    }
    static bool blinking(const NewItemOutLast& item) {
        mc::Node* icon = item.sprite->getChildByTag(1001);
        return icon && icon->numberOfRunningActions() > 0;
    }
    SceneInfo info;
    const SceneInfo* stageInfo = nullptr;
};

// Ticks of the 1 s timer: the item blinks from the 9th and is gone at the 16th. An item removed
// ends the walk of that tick, so the one behind it ages a tick later.
TEST_F(AwardsTest, AwardItemsBlinkThenGo) {
    const NewItemOutLast& first = dropItem(6, mc::Vec2(300.f, 150.f));
    ASSERT_NE(first.sprite->getChildByTag(1001), nullptr);
    mc::Sprite* firstSprite = first.sprite;
    for (int tick = 1; tick <= 8; ++tick) w->CheckAndHandleItemOutScheduleSelector(1.f);
    EXPECT_FALSE(blinking(w->awardItems[0]));
    w->CheckAndHandleItemOutScheduleSelector(1.f);
    EXPECT_TRUE(blinking(w->awardItems[0]));
    EXPECT_GT(w->awardItems[0].sprite->getChildByTag(1005)->numberOfRunningActions(), 2);

    dropItem(1, mc::Vec2(500.f, 150.f));
    for (int tick = 10; tick <= 15; ++tick) w->CheckAndHandleItemOutScheduleSelector(1.f);
    ASSERT_EQ(w->awardItems.size(), 2u);
    EXPECT_EQ(w->awardItems[1].ticks, 6);
    w->CheckAndHandleItemOutScheduleSelector(1.f);  // the 16th
    ASSERT_EQ(w->awardItems.size(), 1u);
    EXPECT_EQ(w->awardItems[0].sprite->getTag(), 1);
    EXPECT_EQ(w->awardItems[0].ticks, 6);
    for (mc::Node* child : w->getChildren()) EXPECT_NE(child, firstSprite);
}

// A shot takes an award item lying closer than 40 points and uses its item there; the shot is
// used up. At 40 points it flies past.
TEST_F(AwardsTest, ShotCollectsAwardItemWithinForty) {
    struct Case {
        mc::Vec2 offset;
        bool collected;
    } cases[] = {{{0.f, 0.f}, true}, {{39.9f, 0.f}, true}, {{-28.f, 28.f}, true}, {{40.f, 0.f}, false}, {{0.f, -40.f}, false}};
    const mc::Vec2 at(300.f, 150.f);
    for (const Case& c : cases) {
        w->awardItems.clear();
        dropItem(6, at);  // back: it shows in reverseMove
        w->reverseMove = false;
        w->timedItemKind = 0;
        placeShot(1, at + c.offset);
        step();
        EXPECT_EQ(w->awardItems.empty(), c.collected) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(w->flyingShots.empty(), c.collected);
        EXPECT_EQ(w->timedItemKind == 6, c.collected);
        for (size_t i = w->flyingShots.size(); i-- > 0;) w->RemoveShot(i);
        for (const NewItemOutLast& item : w->awardItems) item.sprite->removeFromParent();
    }
}

TEST_F(AwardsTest, ChestComesAtItsPlaceExceptDuringTheOpening) {
    w->phase = StagePhase::Opening;
    w->CheckRandomAwardScheduleSelector(30.f);
    EXPECT_EQ(chest(), nullptr);
    w->phase = StagePhase::Playing;
    w->chestAge = 5.f;
    w->CheckRandomAwardScheduleSelector(30.f);
    ASSERT_NE(chest(), nullptr);
    EXPECT_EQ(chest()->getPosition(), mc::Vec2(600.f, 120.f));
    ASSERT_NE(chestLight(), nullptr);
    EXPECT_EQ(chestLight()->getPosition(), mc::Vec2(600.f, 120.f));
    EXPECT_EQ(w->chestAge, 0.f);
    EXPECT_FALSE(w->chestGone);

    // No places to draw from: no chest.
    w->removeChildByTag(HelloWorld::kChestTag);
    w->removeChildByTag(HelloWorld::kChestLightTag);
    info.randomAwardItems.clear();
    w->CheckRandomAwardScheduleSelector(30.f);
    EXPECT_EQ(chest(), nullptr);
}

// The core's 1 s timer ages the chest; at its last time it fades out, and a shot then passes
// through it.
TEST_F(AwardsTest, ChestFadesAfterItsLastTime) {
    w->CheckRandomAwardScheduleSelector(30.f);
    ASSERT_NE(chest(), nullptr);
    mc::Node* faded = chest();
    for (int tick = 1; tick <= 2; ++tick) w->AgeChest(1.f);
    EXPECT_EQ(chest(), faded);
    w->AgeChest(1.f);
    EXPECT_EQ(chest(), nullptr);
    EXPECT_EQ(chestLight(), nullptr);
    mc::Vec2 out;
    EXPECT_FALSE(w->CheckCollisionWithAwardItem(out, mc::Vec2(600.f, 120.f)));
    step(31);
    for (mc::Node* child : w->getChildren()) EXPECT_NE(child, faded);

    // The same, driven by the stage's own timer.
    w->CheckRandomAwardScheduleSelector(30.f);
    step(60 * 2);
    EXPECT_NE(chest(), nullptr);
    step(60 * 2);
    EXPECT_EQ(chest(), nullptr);
}

TEST_F(AwardsTest, ShotOpensChestWithinFortyAndNotAtForty) {
    info.coinProb = 100;
    info.diamandProb = 100;
    struct Case {
        mc::Vec2 offset;
        bool opened;
    } cases[] = {{{0.f, 0.f}, true}, {{0.f, 39.9f}, true}, {{-28.f, -28.f}, true}, {{0.f, 40.f}, false}, {{-40.f, 0.f}, false}};
    for (const Case& c : cases) {
        w->CheckRandomAwardScheduleSelector(30.f);
        ASSERT_NE(chest(), nullptr);
        const int coins = CGameStatusMgr::instance().GetCoinNum();
        const int diamonds = CGameStatusMgr::instance().GetDiamondNum();
        placeShot(1, mc::Vec2(600.f, 120.f) + c.offset);
        step();
        EXPECT_EQ(chest() == nullptr, c.opened) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(chestLight() == nullptr, c.opened);
        EXPECT_EQ(w->flyingShots.empty(), c.opened);
        const int won = CGameStatusMgr::instance().GetCoinNum() - coins;
        if (c.opened) {
            EXPECT_GE(won, 1);
            EXPECT_LE(won, 4);
            EXPECT_EQ(CGameStatusMgr::instance().GetDiamondNum(), diamonds + 1);
        } else {
            EXPECT_EQ(won, 0);
        }
        for (size_t i = w->flyingShots.size(); i-- > 0;) w->RemoveShot(i);
        w->removeChildByTag(HelloWorld::kChestTag);
        w->removeChildByTag(HelloWorld::kChestLightTag);
    }
}

// A coin or a diamond rises from its point and falls off the bottom of the screen in 3 s.
TEST_F(AwardsTest, CoinsAndDiamondsFlyOffTheBottom) {
    for (bool diamond : {false, true}) {
        const std::vector<mc::Node*> before = w->getChildren();
        if (diamond) {
            w->DiamondPop(mc::Vec2(600.f, 120.f));
        } else {
            w->CoinPop(mc::Vec2(600.f, 120.f));
        }
        mc::Node* carrier = nullptr;
        for (mc::Node* child : w->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) carrier = child;
        }
        ASSERT_NE(carrier, nullptr) << diamond;
        carrier->retain();
        float highest = 0.f;
        for (int frame = 0; frame < 178; ++frame) {
            step();
            highest = std::max(highest, carrier->getPositionY());
        }
        EXPECT_GT(highest, 300.f) << diamond;
        EXPECT_LT(carrier->getPositionY(), 0.f) << diamond;
        EXPECT_GE(carrier->getPositionX(), 0.f);
        EXPECT_LT(carrier->getPositionX(), 800.f);
        step(3);
        EXPECT_EQ(carrier->getParent(), nullptr) << diamond;
        carrier->release();
    }
}

TEST_F(AwardsTest, ChestListByStage) {
    struct Case {
        int stage;
        std::vector<int> items;
    } cases[] = {
        {1, {4}},         {2, {1, 4}},      {3, {1, 3}},       {4, {3, 4, 7}},    {5, {1, 3, 4}},
        {6, {4, 8, 12}},  {7, {2, 1, 7}},   {8, {2, 3, 6}},    {9, {2, 6, 10}},   {10, {1, 10, 11}},
        {11, {2, 1, 3, 4, 6, 8, 10, 11, 12, 7}}, {108, {2, 1, 3, 4, 6, 8, 10, 11, 12, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(HelloWorld::ChestItems(c.stage), c.items) << c.stage;
}

// The chest's item flies to the gun and is used there; a bomb (stage 1's only chest item) has
// no icon and gives nothing.
TEST_F(AwardsTest, ChestItemFliesToTheGunAndIsUsed) {
    info.skillProb = 100;
    const int children = w->getChildrenCount();
    w->CheckRandomAwardScheduleSelector(30.f);
    w->DoSpecialRandAward(mc::Vec2(600.f, 120.f));
    EXPECT_EQ(w->getChildrenCount(), children);

    // Stage 2's chest holds the slow item or the bomb: a carrier comes with the slow item only.
    w->stageId = 2;
    mc::Node* carrier = nullptr;
    for (long seed = 1; seed < 50 && !carrier; ++seed) {
        const std::vector<mc::Node*> before = w->getChildren();
        srand48(seed);
        w->DoSpecialRandAward(mc::Vec2(600.f, 120.f));
        for (mc::Node* child : w->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) carrier = child;
        }
    }
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->getTag(), 1);
    step(10);
    EXPECT_EQ(w->timedItemKind, 0);
    step(25);
    EXPECT_EQ(w->timedItemKind, 1);
    for (mc::Node* child : w->getChildren()) EXPECT_NE(child, carrier);
    w->stageId = 1;
}

// ---- gap attraction

class GapAttractionTest : public AwardsTest {
protected:
    // Front to rear on path 0: F at `front`, B `gap` steps further back than touching.
    void layGap(int typeF, int typeB, int gap) {
        clearChains(w);
        const int front = 19600;
        add(2, front);
        add(typeF, front - S());
        add(typeB, front - 2 * S() - gap);
        add(3, front - 3 * S() - gap);
    }
    bool attracted() const { return w->paths[0].rollingBack; }
};

TEST_F(GapAttractionTest, GapBetweenMatchingSidesIsPulledShut) {
    struct Case {
        const char* what;
        int typeF, typeB, gap;
        bool attracted;
    } cases[] = {
        {"same colour", 1, 1, 11, true},
        {"same colour, a gap of S + 10", 1, 1, 10, false},
        {"different colours", 1, 2, 40, false},
        {"wave end behind", 1, 100, 40, true},
    };
    for (const Case& c : cases) {
        layGap(c.typeF, c.typeB, c.gap);
        w->paths[0].rollingBack = false;
        w->unschedule(schedule_selector(HelloWorld::BackScheduleSelector));
        w->CheckAndDoSpecialBackSelector(0.3f);
        EXPECT_EQ(attracted(), c.attracted) << c.what;
        EXPECT_EQ(w->isScheduled(schedule_selector(HelloWorld::BackScheduleSelector)), c.attracted) << c.what;
        if (c.attracted) {
            EXPECT_EQ(w->paths[0].rollBackId, path().balls[1].id) << c.what;
        }
    }
    // Left running, the front part rolls back until F touches B.
    layGap(1, 1, 60);
    w->paths[0].rollingBack = false;
    w->CheckAndDoSpecialBackSelector(0.3f);
    const int idF = path().balls[1].id;
    const int idB = path().balls[2].id;
    w->unschedule(schedule_selector(HelloWorld::CheckAndDoSpecialBackSelector));
    step(120);
    EXPECT_FALSE(attracted());
    auto posOf = [&](int id) {
        for (const BallDes& b : path().balls) {
            if (b.id == id) return b.pos;
        }
        return -1;
    };
    EXPECT_EQ(posOf(idF), posOf(idB) + S());
    EXPECT_LT(posOf(idF), 19600 - S());
}

TEST_F(GapAttractionTest, NoAttractionWhileReversingPushingOrRollingBack) {
    struct Case {
        const char* what;
        bool reverse, pushing, rolling;
    } cases[] = {{"reversing", true, false, false}, {"pushing", false, true, false}, {"rolling back", false, false, true}};
    for (const Case& c : cases) {
        layGap(1, 1, 60);
        w->reverseMove = c.reverse;
        path().pushing = c.pushing;
        path().rollingBack = c.rolling;
        path().rollBackId = -7;
        w->CheckAndDoSpecialBackSelector(0.3f);
        EXPECT_EQ(path().rollBackId, -7) << c.what;
        EXPECT_EQ(path().rollingBack, c.rolling) << c.what;
    }
    w->reverseMove = false;
    path().pushing = false;
    path().rollingBack = false;
}

// Only the first two paths are attracted: a third path with the same gap is left alone.
TEST_F(GapAttractionTest, OnlyPathsZeroAndOne) {
    layGap(1, 1, 60);
    w->paths.push_back(w->paths[0]);
    w->paths.push_back(w->paths[0]);
    for (OnePathDesInfo& p : w->paths) p.rollingBack = false;
    w->CheckAndDoSpecialBackSelector(0.3f);
    EXPECT_TRUE(w->paths[0].rollingBack);
    EXPECT_TRUE(w->paths[1].rollingBack);
    EXPECT_FALSE(w->paths[2].rollingBack);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::BackScheduleSelector1)));
    w->unschedule(schedule_selector(HelloWorld::BackScheduleSelector));
    w->unschedule(schedule_selector(HelloWorld::BackScheduleSelector1));
    w->paths.resize(1);
}

}  // namespace
}  // namespace stagetest
