#pragma once
// Lesson tests: the stage fixture on the lesson stages of tests/fixtures/guide (stages 1 to 8 on
// one straight road along y = 300, gun at (400, 200)), or on the game's own stages.
#include <string>

#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "stage/ShotSprite.h"
#include "stage/StageFixture.h"
#include "stage/guide/GuideLayer.h"
#include "stage/guide/LightSprite.h"

namespace stagetest {

class GuideTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A new player, who has seen no lesson yet.
        CGameStatusMgr::instance().Reset();
        useLessonStages();
    }
    // The game's stage table instead of the lesson fixtures.
    void useGameStages() { reloadStages({}); }
    void useLessonStages() { reloadStages(std::string(MC_FIXTURES_DIR) + "/guide"); }

    // Enters a stage and plays until its opening has ended (the point at which lessons start).
    HelloWorld* enterUntilOpeningEnds(int stage) {
        HelloWorld* w = enter(stage);
        if (!w) return nullptr;
        for (int i = 0; i < 3600 && w->InOpening(); ++i) step();
        EXPECT_FALSE(w->InOpening()) << "the opening of stage " << stage << " never ended";
        return w;
    }
    GuideLayer* guide() { return GuideLayer::FindOn(scene()); }
    // Touches the running overlay's target, or a point offset from it.
    void touchTarget(const mc::Vec2& offset = mc::Vec2()) {
        GuideLayer* g = guide();
        ASSERT_NE(g, nullptr);
        tap(g->target + offset);
    }
    // Taps far from every target: a skip when the overlay shows words.
    void tapAside() { tap(mc::Vec2(790.f, 10.f)); }
    // Frames until the overlay is pointing (at most `seconds`).
    void untilPointing(double seconds = 10.0) {
        for (int i = 0; i < int(seconds * 60) && !(guide() && guide()->awaitTap); ++i) step();
        ASSERT_NE(guide(), nullptr);
        ASSERT_TRUE(guide()->awaitTap);
    }
    // Frames until there is an overlay (at most `seconds`).
    GuideLayer* untilGuide(double seconds) {
        for (int i = 0; i < int(seconds * 60) && !guide(); ++i) step();
        return guide();
    }
    static mc::Vec2 frontBall(HelloWorld* w, int index = 0) {
        const BallDes& b = w->paths[0].balls[size_t(index)];
        mc::Sprite* s = w->BallSprite(b.id);
        return s ? s->getPosition() : w->paths[0].points[size_t(b.pos)];
    }

private:
    void reloadStages(const std::string& first) {
        useFolderFirst(first);
        CConfigFileMgr& data = CConfigFileMgr::instance();
        ASSERT_EQ(data.LoadNormalItemsConfig(), 1);
        data.LoadSpecialStageShowConfig();
    }
};

// Counts the posts of one notification while it lives.
class NotificationCounter : public mc::Ref {
public:
    explicit NotificationCounter(const char* name) : name_(name) {
        mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(NotificationCounter::Heard), name);
    }
    ~NotificationCounter() override { mc::NotificationCenter::instance().removeAllObservers(this); }
    void Heard(mc::Ref* object) {
        ++count;
        auto* n = dynamic_cast<mc::Integer*>(object);
        lastObject = n ? n->getValue() : -1;
    }
    int count = 0;
    int lastObject = 0;

private:
    std::string name_;
};

}  // namespace stagetest
