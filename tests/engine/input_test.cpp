// Touch and Back-key dispatch as TouchDispatcher.h and Menu.h document it.
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using namespace mc;

namespace {

// Logs what reaches it: "A:b" began (asked), "A:m", "A:e", "A:c"; standard delegates log "A:B"...
class Recorder : public Layer {
public:
    // The log is borrowed and must outlive the recorder. claims is the answer ccTouchBegan will
    // give. The object comes back autoreleased, so a caller that needs it beyond the frame adds it
    // to a parent or retains it.
    static Recorder* create(const std::string& name, std::string* log, bool claims = true) {
        auto* r = new Recorder();
        r->name_ = name;
        r->log_ = log;
        r->claims_ = claims;
        r->autorelease();
        return r;
    }
    bool ccTouchBegan(Touch* t, Event*) override {
        add("b");
        start = t->getStartLocation();
        return claims_;
    }
    void ccTouchMoved(Touch* t, Event*) override {
        add("m");
        // Both fields are overwritten by each move, so after a drag they describe the last move
        // only, while start keeps the value taken at the beginning.
        previous = t->getPreviousLocation();
        location = t->getLocation();
    }
    void ccTouchEnded(Touch*, Event*) override { add("e"); }
    void ccTouchCancelled(Touch*, Event*) override { add("c"); }
    void ccTouchesBegan(const std::vector<Touch*>&, Event*) override { add("B"); }
    void ccTouchesMoved(const std::vector<Touch*>&, Event*) override { add("M"); }
    void ccTouchesEnded(const std::vector<Touch*>&, Event*) override { add("E"); }
    void keyBackClicked() override { add("back"); }
    Vec2 start, previous, location;

private:
    // Entries are joined by one space with none in front, so a whole sequence can be compared as a
    // single string.
    void add(const char* what) { *log_ += (log_->empty() ? "" : " ") + name_ + ":" + what; }
    std::string name_;
    std::string* log_ = nullptr;
    bool claims_ = true;
};

class InputTest : public mctest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene();
    }
    // Mode, priority and swallowing are set before the layer joins the running scene, so they are
    // all in place by the time it enters. The scene then owns it, and the returned pointer is good
    // only while something holds the layer.
    Recorder* targeted(const std::string& name, int priority, bool swallows, bool claims = true) {
        Recorder* r = Recorder::create(name, &log, claims);
        r->setTouchMode(TouchMode::OneByOne);
        r->setTouchPriority(priority);
        r->setSwallowsTouches(swallows);
        r->setTouchEnabled(true);
        scene()->addChild(r);
        return r;
    }
    // The touch mode is left at its default, which delivers through the ccTouches methods; that is
    // why these layers log capital letters.
    Recorder* standard(const std::string& name) {
        Recorder* r = Recorder::create(name, &log);
        r->setTouchEnabled(true);
        scene()->addChild(r);
        return r;
    }
    std::string log;
};

// One targeted layer: swallows asks the dispatcher to stop a claimed touch there, and claims is
// what the layer answers when asked.
struct DelegateSetup {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct DispatchCase {
    const char* title;
    std::vector<DelegateSetup> delegates;  // registered in this order; a standard "S" comes last
    const char* expected;                 // after a tap
};

class DispatchTest : public InputTest, public ::testing::WithParamInterface<DispatchCase> {};

// "S" is registered after all the targeted layers and has no claim to make, so its presence in the
// log shows whether the touch got past them.
TEST_P(DispatchTest, TargetedPrioritiesSwallowingAndStandardLayers) {
    for (const DelegateSetup& d : GetParam().delegates) targeted(d.name, d.priority, d.swallows, d.claims);
    standard("S");
    tap(Vec2(10, 10));
    EXPECT_EQ(log, GetParam().expected);
}

// In the refused case A says no, so its swallowing flag has no effect and it hears no end; B
// claims without swallowing, so S still gets both phases. In the case before it B does swallow,
// which silences S, while A keeps the claim it made earlier. Ends are delivered in the same order
// as the beginnings.
INSTANTIATE_TEST_SUITE_P(
    Rules, DispatchTest,
    ::testing::Values(
        DispatchCase{"SwallowingClaimStopsTheTouch", {{"A", 0, true, true}, {"B", 1, true, true}}, "A:b A:e"},
        DispatchCase{"ClaimWithoutSwallowingPassesItOn", {{"A", 0, false, true}, {"B", 1, true, true}},
                     "A:b B:b A:e B:e"},
        DispatchCase{"RefusedTouchGoesOnAndOnlyClaimantsHearTheEnd", {{"A", 0, true, false}, {"B", 1, false, true}},
                     "A:b B:b S:B B:e S:E"},
        DispatchCase{"AscendingPriorityWhateverTheOrderOfRegistration", {{"B", 5, false, true}, {"A", -5, false, true}},
                     "A:b B:b S:B A:e B:e S:E"},
        DispatchCase{"EqualPriorityLastRegisteredFirst", {{"A", 0, false, true}, {"B", 0, false, true}},
                     "B:b A:b S:B B:e A:e S:E"},
        DispatchCase{"NobodyClaimsStandardGetsIt", {{"A", 0, true, false}}, "A:b S:B S:E"}),
    [](const ::testing::TestParamInfo<DispatchCase>& i) { return std::string(i.param.title); });

// A claims the press at priority 0 and is then moved to 10, behind B at 5. The lift still goes to
// A alone, because the claim was settled at the start. Only the next tap uses the new order: B is
// asked first and swallows it.
TEST_F(InputTest, APriorityChangeMidTouchKeepsTheClaim) {
    Recorder* a = targeted("A", 0, true);
    targeted("B", 5, true);
    press(Vec2(1, 1));
    director().getTouchDispatcher().setPriority(a, 10);
    lift(Vec2(1, 1));
    tap(Vec2(1, 1));
    EXPECT_EQ(log, "A:b A:e B:b B:e");
}

// The second press reuses a finger that is still down. The old touch is closed with a cancel
// before the new one begins, so each "b" is paired with exactly one "c" or "e".
TEST_F(InputTest, AFingerThatBeginsAgainWithoutEndingIsCancelledFirst) {
    targeted("A", 0, true);
    press(Vec2(1, 1));
    press(Vec2(2, 2));
    lift(Vec2(2, 2));
    lift(Vec2(2, 2));  // already over: ignored
    EXPECT_EQ(log, "A:b A:c A:b A:e");
}

// After the second move, previous is (20, 15), the place of the first move and not the start. The
// count of 0 at the end shows that the lift released the touch.
TEST_F(InputTest, ClaimantGetsMovesWithTheTouchHistory) {
    Recorder* a = targeted("A", 0, true);
    press(Vec2(10, 10));
    drag(Vec2(20, 15));
    drag(Vec2(30, 40));
    lift(Vec2(30, 40));
    EXPECT_EQ(log, "A:b A:m A:m A:e");
    EXPECT_EQ(a->start, Vec2(10, 10));
    EXPECT_EQ(a->previous, Vec2(20, 15));
    EXPECT_EQ(a->location, Vec2(30, 40));
    EXPECT_EQ(director().getTouchDispatcher().activeTouchCount(), 0);
}

TEST_F(InputTest, DelegatesOutsideTheRunningSceneGetNothing) {
    Recorder* a = targeted("A", 0, true);
    // The scene held a reference to the layer, so without this retain the layer could be gone
    // before it is registered by hand below.
    a->retain();
    a->removeFromParent();
    director().getTouchDispatcher().addTargetedDelegate(a, 0, true);  // registered, yet not running
    tap(Vec2(10, 10));
    EXPECT_EQ(log, "");
    // The registration made by hand is undone while the layer is certainly still alive; the
    // release after it may destroy the layer.
    director().getTouchDispatcher().removeDelegate(a);
    a->release();
}

// B is asked first at -1 and does not swallow, so both layers hold the touch. Once B has left the
// scene it gets neither an end nor a cancel, and A's claim is unaffected.
TEST_F(InputTest, ALayerRemovedWhileTouchingGetsNoMore) {
    targeted("A", 0, true);
    Recorder* b = targeted("B", -1, false);
    press(Vec2(1, 1));
    b->removeFromParent();
    lift(Vec2(1, 1));
    EXPECT_EQ(log, "B:b A:b A:e");
}

// The frame is twice as wide as the 800 x 480 design but equally high, so x is halved and y keeps
// its scale: 800 becomes 400. Frame y counts down from the top and design y up from the bottom, so
// 0 becomes 480.
TEST_F(InputTest, InputIsDispatchedFromTheHostsFramePixelsWithTheStretch) {
    director().setFrameSize(1600.f, 480.f);
    EXPECT_EQ(director().frameToDesign(Vec2(800, 0)), Vec2(400, 480));
    EXPECT_EQ(director().frameToDesign(Vec2(1600, 480)), Vec2(800, 0));
}

// --- menus

class MenuTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        below = standard("S");
        item = MenuItem::create([this](Ref*) { ++fired; });
        item->setContentSize(Size(50, 50));
        item->setPosition(100, 100);  // covers 75..125 on both axes
        // The nullptr ends the variable list of items.
        menu = Menu::create(item, nullptr);
        // The menu is placed at z 1, over the standard layer, which was added at the default z.
        scene()->addChild(menu, 1);
    }
    Recorder* below = nullptr;
    MenuItem* item = nullptr;
    Menu* menu = nullptr;
    int fired = 0;
};

// The empty log after the first tap shows that the menu swallowed it. The second tap hits no item,
// so the menu refuses it and the layer below hears both phases.
TEST_F(MenuTest, AMenuOverAStandardLayerTakesTapsOnItsItemsOnly) {
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log, "");
    tap(Vec2(300, 300));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log, "S:B S:E");
}

TEST_F(MenuTest, DefaultsToTheOriginWithPriorityMinus128Swallowing) {
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->getTouchPriority(), Menu::kHandlerPriority);
    EXPECT_TRUE(menu->isSwallowsTouches());
    // At -127 this layer is asked directly after the menu at -128, so its silence comes from the
    // menu's swallowing and not from a wide gap in priority.
    targeted("A", -127, true);  // after the menu
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log, "");
}

// setup is a plain function pointer, so the lambdas used for it can't capture anything; the menu,
// the item and the scene are handed in as arguments instead.
struct ItemStateCase {
    const char* title;
    void (*setup)(Menu*, MenuItem*, Node* scene);
};

class MenuItemStateTest : public MenuTest, public ::testing::WithParamInterface<ItemStateCase> {};

// Each setup makes the menu refuse a tap that would otherwise hit the item, so besides the handler
// staying silent, the standard layer must receive both begin and end.
TEST_P(MenuItemStateTest, ATouchThatTheMenuMayNotTakeGoesOnToTheLayerBelow) {
    GetParam().setup(menu, item, scene());
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log, "S:B S:E");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MenuItemStateTest,
    ::testing::Values(ItemStateCase{"HiddenItem", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); }},
                      ItemStateCase{"DisabledItem", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); }},
                      ItemStateCase{"HiddenMenu", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
                      ItemStateCase{"DisabledMenu", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
                      ItemStateCase{"HiddenAncestor",
                                    [](Menu* m, MenuItem*, Node* scene) {
                                        Node* holder = Node::create();
                                        scene->addChild(holder, 1);
                                        // Taking the menu out of the scene drops the scene's
                                        // reference. The extra one keeps the menu alive until the
                                        // holder has it, after which it is given back.
                                        m->retain();
                                        m->removeFromParent();
                                        holder->addChild(m);
                                        m->release();
                                        // The menu and its item stay visible themselves; only the
                                        // ancestor is hidden, so the check has to look up the
                                        // chain of parents.
                                        holder->setVisible(false);
                                    }}),
    [](const ::testing::TestParamInfo<ItemStateCase>& i) { return std::string(i.param.title); });

TEST_F(MenuTest, ReleaseOutsideTheItemDoesNotFireAndTheItemShowsSelectedOnlyWhileUnderTheFinger) {
    press(Vec2(100, 100));
    EXPECT_TRUE(item->isSelected());
    drag(Vec2(200, 100));
    EXPECT_FALSE(item->isSelected());
    lift(Vec2(200, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(log, "");  // the menu claimed it at the start, so the layer below never saw it

    // The finger leaves the item and comes back to (110, 90), inside 75..125. Selection returns
    // with it, and the handler fires because only the place of the release counts.
    press(Vec2(100, 100));
    drag(Vec2(200, 100));
    drag(Vec2(110, 90));
    EXPECT_TRUE(item->isSelected());
    lift(Vec2(110, 90));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->isSelected());
}

// The item grows about its centre, so half its width goes from 25 to 50. (140, 60) is 40 away from
// the centre on both axes: inside the scaled item, outside the unscaled one.
TEST_F(MenuTest, ItemsAreHitInTheirOwnSpaceWithScale) {
    item->setScale(2.f);  // covers 50..150
    tap(Vec2(140, 60));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ACancelledPressFiresNothing) {
    press(Vec2(100, 100));
    // The cancel comes at a point on the item, where a lift would have fired the handler.
    cancel(Vec2(100, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
}

// The menu leaves its parent while it is still dispatching the touch, so it has to survive the
// return from the handler. The fixture's menu and item pointers must not be used after that; the
// second tap only shows that nothing answers any more.
TEST_F(MenuTest, AHandlerMayRemoveItsOwnMenu) {
    item->setCallback([this](Ref*) {
        ++fired;
        menu->removeFromParent();
    });
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, TheTopmostItemTakesTheTouch) {
    int top = 0;
    MenuItem* over = MenuItem::create([&](Ref*) { ++top; });
    over->setContentSize(Size(50, 50));
    // This item covers 85..135 on both axes, so (105, 105) lies in both items and the higher z of
    // 5 decides.
    over->setPosition(110, 110);
    menu->addChild(over, 5);
    tap(Vec2(105, 105));
    EXPECT_EQ(top, 1);
    EXPECT_EQ(fired, 0);
}

TEST(MenuItemSpriteTest, ShowsTheSelectedPictureWhilePressedAndTheDisabledOneWhenDisabled) {
    Node* normal = Node::create();
    Node* selected = Node::create();
    Node* disabled = Node::create();
    normal->setContentSize(Size(40, 20));
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    // Lists all visible pictures at once, so a comparison with one letter also fails if two are
    // shown together.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (selected->isVisible() ? "s" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    // The opacity reaches the selected picture even though the disabled one is showing, so a later
    // change of state doesn't bring up a picture with the old opacity.
    item->setOpacity(10);
    EXPECT_EQ(selected->getOpacity(), 10);
    // This test has no fixture to tidy up after it, so it empties the pool itself.
    mc::AutoreleasePool::instance().drain();
}

TEST_F(MenuTest, AlignsItemsAroundTheMenuOrigin) {
    MenuItem* second = MenuItem::create([](Ref*) {});
    second->setContentSize(Size(30, 10));
    menu->addChild(second);
    menu->alignItemsHorizontallyWithPadding(20.f);
    // Total width 50 + 20 + 30 = 100, centred on 0.
    EXPECT_EQ(item->getPosition(), Vec2(-25, 0));
    // The row starts at -50: the first item fills -50..0 with its centre at -25, and after the
    // padding the second fills 20..50 with its centre at 35.
    EXPECT_EQ(second->getPosition(), Vec2(35, 0));
    menu->alignItemsVerticallyWithPadding(10.f);
    // Total height 50 + 10 + 10 = 70, from 35 down to -35.
    EXPECT_EQ(item->getPosition(), Vec2(0, 10));
    // From the top, the first item fills 35 down to -15 with its centre at 10, and after the
    // padding the second fills -25 down to -35 with its centre at -30.
    EXPECT_EQ(second->getPosition(), Vec2(0, -30));
}

// --- Back key and scene changes

TEST_F(InputTest, BackGoesToTheMostRecentlyEnabledKeypadLayerOfTheRunningScene) {
    Recorder* a = Recorder::create("A", &log);
    Recorder* b = Recorder::create("B", &log);
    scene()->addChild(a);
    scene()->addChild(b);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    back();
    EXPECT_EQ(log, "B:back");
    // Switching the keypad off and on makes A the most recent again, so it takes over from B. When
    // A later leaves the scene, Back falls to B.
    a->setKeypadEnabled(false);
    a->setKeypadEnabled(true);
    back();
    EXPECT_EQ(log, "B:back A:back");
    a->removeFromParent();
    back();
    EXPECT_EQ(log, "B:back A:back B:back");
}

TEST_F(InputTest, AReplacedSceneGetsNoInput) {
    Recorder* a = targeted("A", 0, true);
    a->setKeypadEnabled(true);
    Scene* next = Scene::create();
    Recorder* b = Recorder::create("B", &log);
    b->setKeypadEnabled(true);
    next->addChild(b);
    // The replacement waits for the next frame, hence the step before any input is sent. B never
    // enabled touches, so the tap logs nothing and only Back reaches it.
    director().replaceScene(next);
    step();
    tap(Vec2(5, 5));
    back();
    EXPECT_EQ(log, "B:back");
}

TEST_F(InputTest, NoInputReachesEitherSceneDuringAFade) {
    targeted("A", 0, true)->setKeypadEnabled(true);
    Scene* next = Scene::create();
    Recorder* b = Recorder::create("B", &log);
    b->setTouchMode(TouchMode::OneByOne);
    b->setTouchEnabled(true);
    b->setKeypadEnabled(true);
    next->addChild(b);
    director().replaceSceneWithFade(next, 1.f);
    step();  // the fade starts at the end of this frame
    EXPECT_TRUE(director().isInTransition());
    // With the step above, this runs to just short of the end of the one-second fade. The scenes
    // swap halfway through, so input is tried against the old scene first and the new one
    // afterwards.
    for (int i = 0; i < 58; ++i) {
        director().queueTouch(TouchPhase::Began, 0, Vec2(5, 5));
        director().queueTouch(TouchPhase::Ended, 0, Vec2(5, 5));
        director().queueBackKey();
        step();
    }
    EXPECT_EQ(scene(), next);
    EXPECT_EQ(log, "");
    step(2);  // 60 frames after the start the fade is over
    EXPECT_FALSE(director().isInTransition());
    // The same layer now receives the tap, so its silence during the fade was not caused by its
    // own settings.
    tap(Vec2(5, 5));
    EXPECT_EQ(log, "B:b B:e");
}

}  // namespace
