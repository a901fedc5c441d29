// The moves between screens, one row per move: who starts it, what triggers it, where it leads
// and how: a replacement at once (the old scene gone on the trigger's frame), the play button's
// fade through black of 1.0 s, or an overlay added over the running scene at its z order.
#include <functional>
#include <string>

#include "app/AppDelegate.h"
#include "app/LoadingLayer.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuFixture.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/GameFailureLayer.h"
#include "stage/overlays/GameVictoryLayer.h"
#include "stage/overlays/PauseLayer.h"

namespace {

enum class Move { Replace, Fade, Overlay };

class FlowTest : public menutest::MenuTest {
public:
    // The rows of the table below drive the fixture from outside.
    using mctest::EngineTest::back;
    using mctest::EngineTest::director;
    using mctest::EngineTest::runFor;
    using mctest::EngineTest::runScene;
    using mctest::EngineTest::scene;
    using mctest::EngineTest::step;
    using mctest::EngineTest::tap;
    using menutest::MenuTest::tapNode;

    template <class T>
    T* find() const {
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    // The screen of a scene entered by replacement: its first layer, when that is a T.
    template <class T>
    T* entered() const {
        return scene()->getChildren().empty() ? nullptr : dynamic_cast<T*>(scene()->getChildren().front());
    }

    SelectStageScene* runMap() {
        runScene(SelectStageScene::scene());
        runFor(0.4);  // the stage buttons' grow-in
        return find<SelectStageScene>();
    }
    ChooseItemLayer* itemChoiceOnMap() {
        runMap();
        tap(mc::Vec2(70.f + 114.f - 69.f, 69.f));  // stage 1's button
        runFor(0.7);
        return dynamic_cast<ChooseItemLayer*>(scene()->getChildByTag(ChooseItemLayer::kTag));
    }
    // A started stage, with no lesson over it.
    HelloWorld* runStage() {
        CGameStatusMgr::instance().SetStageBeGuided(1);
        CGameStatusMgr::instance().setStage(1);
        runScene(HelloWorld::scene());
        HelloWorld* w = HelloWorld::running();
        for (int i = 0; i < 1200 && w && !w->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)); ++i) step();
        return w;
    }
    PauseLayer* pauseOverStage() {
        runStage()->menuPauseCallback(nullptr);
        runFor(0.7);
        return dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
    }
};

struct FlowCase {
    const char* move;
    std::function<void(FlowTest&)> from;          // builds the screen the move starts from
    std::function<void(FlowTest&)> trigger;       // runs the frame (or frames) of the trigger
    Move kind;
    std::function<mc::Node*(FlowTest&)> arrived;  // the screen it leads to, or null
    int z;                                        // for an overlay: its z order on the scene
};

template <class T>
std::function<mc::Node*(FlowTest&)> Entered() {
    return [](FlowTest& t) -> mc::Node* { return t.entered<T>(); };
}
template <class T>
std::function<mc::Node*(FlowTest&)> Over() {
    return [](FlowTest& t) -> mc::Node* { return t.find<T>(); };
}
mc::Node* InMainMenu(FlowTest& t) {
    return dynamic_cast<MainMenuLayer*>(t.scene()->getChildByTag(MainMenuScene::kMenuTag));
}
mc::Node* InStage(FlowTest& t) { return dynamic_cast<HelloWorld*>(t.scene()->getChildByTag(HelloWorld::kTag)); }

TEST_F(FlowTest, EveryMoveOfTheSceneFlow) {
    const FlowCase cases[] = {
        {"loading, 2.0 s after it is built -> main menu",
         [](FlowTest& t) {
             t.runScene(LoadingLayer::scene());
             t.step(119);
         },
         [](FlowTest& t) { t.step(); }, Move::Replace, InMainMenu, 0},
        {"main menu play -> stage map",
         [](FlowTest& t) {
             t.runScene(MainMenuScene::scene());
             t.step();
         },
         [](FlowTest& t) { t.tap(mc::Vec2(400.f, 136.f)); }, Move::Fade, Entered<SelectStageScene>(), 0},
        {"stage map back button -> main menu", [](FlowTest& t) { t.runMap(); },
         [](FlowTest& t) { t.tap(mc::Vec2(40.f, 448.f)); }, Move::Replace, InMainMenu, 0},
        {"stage map Back key -> main menu", [](FlowTest& t) { t.runMap(); }, [](FlowTest& t) { t.back(); },
         Move::Replace, InMainMenu, 0},
        {"stage map stage button -> item choice", [](FlowTest& t) { t.runMap(); },
         [](FlowTest& t) { t.tap(mc::Vec2(70.f + 114.f - 69.f, 69.f)); }, Move::Overlay, Over<ChooseItemLayer>(), 0},
        {"stage map money button -> coin shop", [](FlowTest& t) { t.runMap(); },
         [](FlowTest& t) { t.tap(mc::Vec2(708.f, 452.f)); }, Move::Overlay, Over<GetMoneyLayer>(), 1000},
        {"stage map shop button -> item mall", [](FlowTest& t) { t.runMap(); },
         [](FlowTest& t) { t.tap(mc::Vec2(763.f, 452.f)); }, Move::Overlay, Over<GunsPropLayer>(), 1000},
        {"item choice start over the map -> start transition", [](FlowTest& t) { t.itemChoiceOnMap(); },
         [](FlowTest& t) {
             t.tapNode(dynamic_cast<ChooseItemLayer*>(t.scene()->getChildByTag(ChooseItemLayer::kTag))
                            ->buttonMenu->getChildren().front());
         },
         Move::Overlay, Over<GameInLoadingLayer>(), 100000},
        {"start transition, 0.6 s after it is built -> stage",
         [](FlowTest& t) {
             CGameStatusMgr::instance().setStage(1);
             t.runScene()->addChild(GameInLoadingLayer::create(), GameInLoadingLayer::kZOrder);
             t.step(35);
         },
         [](FlowTest& t) { t.step(); }, Move::Replace, InStage, 0},
        {"item choice start inside a stage -> a new stage",
         [](FlowTest& t) {
             t.runStage();
             t.scene()->addChild(ChooseItemLayer::create(), 10001, ChooseItemLayer::kTag);
             t.runFor(0.7);
         },
         [](FlowTest& t) {
             t.tapNode(dynamic_cast<ChooseItemLayer*>(t.scene()->getChildByTag(ChooseItemLayer::kTag))
                            ->buttonMenu->getChildren().front());
         },
         Move::Replace, InStage, 0},
        {"stage pause button -> pause overlay", [](FlowTest& t) { t.runStage(); },
         [](FlowTest& t) { t.tap(mc::Vec2(780.f, 455.f)); }, Move::Overlay, Over<PauseLayer>(), 0},
        {"stage won -> victory overlay", [](FlowTest& t) { t.runStage(); },
         [](FlowTest&) { HelloWorld::running()->DoGameAward(); }, Move::Overlay, Over<GameVictoryLayer>(), 100},
        {"stage lost -> failure overlay", [](FlowTest& t) { t.runStage(); },
         [](FlowTest&) { HelloWorld::running()->GameFailureShow(); }, Move::Overlay, Over<GameFailureLayer>(), 100},
        {"pause retry with health -> item choice", [](FlowTest& t) { t.pauseOverStage(); },
         [](FlowTest& t) { t.tapNode(t.find<PauseLayer>()->retryItem); }, Move::Overlay,
         Over<ChooseItemLayer>(), 10001},  // over the pause overlay, as from the other two overlays
        {"pause main menu -> stage map", [](FlowTest& t) { t.pauseOverStage(); },
         [](FlowTest& t) { t.tapNode(t.find<PauseLayer>()->mainMenuItem); }, Move::Replace,
         Entered<SelectStageScene>(), 0},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.move);
        c.from(*this);
        mc::RefPtr<mc::Scene> before(scene());  // kept to compare after a replacement released it
        if (c.kind == Move::Overlay) {
            ASSERT_EQ(c.arrived(*this), nullptr) << "already there before the trigger";
        }
        c.trigger(*this);
        switch (c.kind) {
            case Move::Replace:
                EXPECT_FALSE(director().isInTransition());
                EXPECT_NE(scene(), before.get()) << "replaced on the trigger's frame";
                break;
            case Move::Fade:
                // Through black: the old scene for the first half, the new one for the second.
                EXPECT_TRUE(director().isInTransition());
                runFor(0.45);
                EXPECT_EQ(scene(), before.get()) << "the first half";
                runFor(0.1);
                EXPECT_NE(scene(), before.get()) << "the swap at the half";
                runFor(0.35);
                EXPECT_TRUE(director().isInTransition()) << "still fading in at 0.9 s";
                runFor(0.15);
                EXPECT_FALSE(director().isInTransition()) << "done at 1.0 s";
                break;
            case Move::Overlay:
                EXPECT_EQ(scene(), before.get()) << "the screen below stays";
                break;
        }
        mc::Node* to = c.arrived(*this);
        ASSERT_NE(to, nullptr);
        if (c.kind == Move::Overlay) {
            EXPECT_EQ(to->getZOrder(), c.z);
        }
        director().end();
    }
}

// With no first scene of its own given, the application starts on the loading scene.
TEST_F(FlowTest, TheApplicationStartsOnTheLoadingScene) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NE(entered<LoadingLayer>(), nullptr);
}

}  // namespace
