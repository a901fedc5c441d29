// The tutorial overlay on its own: what each lesson shows and when, the 40-point touch rule,
// touches that skip ahead, and the notifications that end a lesson.
#include <functional>
#include <vector>

#include "engine/Menu.h"
#include "stage/GuideFixture.h"

namespace stagetest {
namespace {

// Each test starts one lesson on an overlay, moves it on with runFor or with touches, then reads
// its public fields and counts the notifications it posts. A pointing lesson first shows words
// with awaitTap false, when a touch anywhere skips ahead; then awaitTap turns true and a touch
// near the target posts the step and closes the overlay. Closing words end by themselves or at a
// touch, and item pointers end at neither. The overlays made by fresh() stay retained until the
// fixture goes, so their fields can be read after they close.
class GuideOverlay : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        runScene();
        g = fresh();
        ASSERT_NE(g, nullptr);
    }
    // A new overlay on the scene, kept alive after it removes itself so that tests can look at it.
    GuideLayer* fresh() {
        GuideLayer* layer = GuideLayer::AddTo(scene());
        held_.push_back(mc::RefPtr<GuideLayer>(layer));
        return layer;
    }
    // Null until a lesson has made its board; wordsAre() then answers false, since the cast of a
    // null pointer gives null.
    mc::Node* words() const { return g->board ? g->board->getChildByTag(GuideLayer::kWordsTag) : nullptr; }
    // The words picture on the board is the frame or file `name`.
    bool wordsAre(const char* name) const {
        auto* w = dynamic_cast<mc::Sprite*>(words());
        mc::Sprite* expected = mc::Sprite::create(name);
        // Compares texture pointers, so it relies on two sprites made from one name sharing one
        // texture.
        return w && expected && w->getTexture() == expected->getTexture();
    }
    // An overlay that has ended its lesson has left the scene, so its parent is no longer scene().
    bool open() const { return g->getParent() == scene(); }
    GuideLayer* g = nullptr;

private:
    std::vector<mc::RefPtr<GuideLayer>> held_;
};

TEST_F(GuideOverlay, OpensCoveredWithAHiddenAnimatedFinger) {
    EXPECT_EQ(g->getZOrder(), GuideLayer::kZOrder);
    EXPECT_FLOAT_EQ(GuideLayer::dimAlpha, 0.7f);
    ASSERT_NE(g->dimTexture, nullptr);
    // The stacking order matters: the spot at 15 lies under this cover, while the board at 30 and
    // the finger at 40 lie above it and are not dimmed.
    EXPECT_EQ(g->dimTexture->getZOrder(), 20);
    EXPECT_EQ(g->dimTexture->getPosition(), mc::Vec2(400.f, 240.f));
    EXPECT_EQ(g->dimTexture->getContentSize().width, 800.f);
    EXPECT_EQ(g->getChildByTag(GuideLayer::kFingerTag), g->finger);
    EXPECT_FALSE(g->finger->isVisible());
    EXPECT_EQ(g->finger->getZOrder(), 40);
    EXPECT_FLOAT_EQ(g->finger->getScale(), 0.5f);
    EXPECT_EQ(g->finger->getAnchorPoint(), mc::Vec2(0.3f, 0.8f));
    EXPECT_EQ(g->finger->numberOfRunningActions(), 1) << "the finger taps for ever";
    EXPECT_FALSE(g->awaitTap);
    // Until a start method sets another kind, the overlay has that of the item lessons, which do
    // not react to touches.
    EXPECT_EQ(g->kind, GuideLayer::kItemPointer);
    EXPECT_TRUE(g->isTouchEnabled());
    EXPECT_EQ(GuideLayer::FindOn(scene()), g);
}

// Each lesson that points, the touches on words it takes to get there, and what a touch on the
// target posts. Inside means closer than 40 points.
struct PointingCase {
    const char* lesson;
    std::function<void(GuideLayer*, const mc::Vec2&)> start;
    // One touch for each page of words: two pages before the first shot, none before the second.
    int skips;
    const char* notification;
    int kind;
};

TEST_F(GuideOverlay, TouchCloserThanFortyPointsToTheTargetPostsTheStep) {
    const mc::Vec2 at(300.f, 300.f);
    const PointingCase cases[] = {
        {"first shot", [](GuideLayer* l, const mc::Vec2& p) { l->StartBasicGuide(p); }, 2, "Base_Guide_1", 1},
        {"swap", [](GuideLayer* l, const mc::Vec2& p) { l->StartChangeBallGuide(p); }, 1, "Change_Ball_Guide_1", 1210},
        {"second shot", [](GuideLayer* l, const mc::Vec2& p) { l->StartBasicBuideStep2(p); }, 0, "Base_Guide_2", 1},
        {"chest", [](GuideLayer* l, const mc::Vec2& p) { l->RandomAwardGuide(p); }, 1, "Random_Award_Guide_1", 2},
        {"birds 1", [](GuideLayer* l, const mc::Vec2& p) { l->StartSaveBirdsGuide1(p); }, 1, "Save_Birds_Guide_1", 5},
        {"birds 2", [](GuideLayer* l, const mc::Vec2& p) { l->StartSaveBirdsGuide2(p); }, 1, "Save_Birds_Guide_2", 5},
    };
    // Squared distances: 39.9^2 = 1592.01 and 28.2^2 x 2 = 1590.48 inside; 40^2 and 28.3^2 x 2 out.
    const mc::Vec2 outside[] = {{40.f, 0.f}, {0.f, -40.f}, {28.3f, 28.3f}, {-60.f, 5.f}};
    const mc::Vec2 inside[] = {{39.9f, 0.f}, {0.f, -39.9f}, {-28.2f, 28.2f}, {0.f, 0.f}};
    for (const PointingCase& c : cases) {
        // A touch inside ends the lesson, so each inside point needs an overlay of its own.
        for (const mc::Vec2& in : inside) {
            SCOPED_TRACE(c.lesson);
            g = fresh();
            c.start(g, at);
            EXPECT_EQ(g->kind, c.kind);
            for (int k = 0; k < c.skips; ++k) tapAside();
            ASSERT_TRUE(g->awaitTap) << "pointing after " << c.skips << " touches on the words";
            mc::RefPtr<NotificationCounter> heard(new NotificationCounter(c.notification));
            // The RefPtr holds its own reference. Dropping the one from new leaves it the sole
            // owner, so the counter goes at the end of the pass and the next one starts from 0.
            heard->release();
            // The misses come first, on the same overlay, and must neither end the lesson nor use
            // up its wait. (28.3, 28.3) tells a circle from a square: both offsets are under 40,
            // but the squared distance is 1601.78, over 1600.
            for (const mc::Vec2& out : outside) {
                tap(at + out);
                EXPECT_TRUE(open()) << "a touch at (" << out.x << ", " << out.y << ") from the target";
            }
            EXPECT_EQ(heard->count, 0);
            tap(at + in);
            EXPECT_EQ(heard->count, 1) << "a touch at (" << in.x << ", " << in.y << ") from the target";
            EXPECT_EQ(heard->lastObject, 1);
            EXPECT_FALSE(open());
        }
    }
}

TEST_F(GuideOverlay, FirstShotLessonShowsTwoPagesOfWordsThenPoints) {
    const mc::Vec2 ball(250.f, 300.f);
    g->StartBasicGuide(ball);
    EXPECT_EQ(g->kind, GuideLayer::kBasic);
    EXPECT_EQ(g->step, 1);
    ASSERT_NE(g->board, nullptr);
    EXPECT_EQ(g->board->getZOrder(), 30);
    EXPECT_EQ(g->board->getPosition(), mc::Vec2(400.f, 240.f));
    // The board starts at a fifth of its size and has grown to full size by 0.5 s.
    EXPECT_FLOAT_EQ(g->board->getScale(), 0.2f);
    EXPECT_TRUE(wordsAre("Base_Notice_0.png"));
    runFor(0.5);
    EXPECT_NEAR(g->board->getScale(), 1.f, 1e-4);
    // Stops at 3.95 s, just before the first words begin to leave at 4 s.
    runFor(3.45);
    EXPECT_EQ(g->step, 1);
    EXPECT_TRUE(wordsAre("Base_Notice_0.png"));
    runFor(0.3);  // 4.25 s: the first words are shrinking
    EXPECT_LT(words()->getScale(), 1.f);
    runFor(0.3);  // 4.55 s: the second words grow
    EXPECT_EQ(g->step, 5);
    EXPECT_TRUE(wordsAre("Base_Notice_1.png"));
    EXPECT_FALSE(g->awaitTap);
    // Now at 8.45 s. The second words came at 4.5 s and stand for 4 s, so the pointing is due at
    // 8.5 s.
    runFor(3.9);
    EXPECT_FALSE(g->awaitTap);
    runFor(0.2);  // 8.6 s
    EXPECT_TRUE(g->awaitTap);
    // The step goes 1, 5 and back to 1, so it cannot tell the first words from the pointing;
    // awaitTap does.
    EXPECT_EQ(g->step, 1);
    EXPECT_EQ(g->target, ball);
    ASSERT_NE(g->spot, nullptr);
    EXPECT_EQ(g->spot->getPosition(), ball);
    EXPECT_EQ(g->spot->getZOrder(), 15);
    EXPECT_EQ(g->spot->GetFrom(), LightSprite::kFromGuide);
    EXPECT_TRUE(g->finger->isVisible());
    EXPECT_EQ(g->finger->getPosition(), ball);
    runFor(1.0);
    EXPECT_NEAR(g->spot->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(g->board->getPosition(), mc::Vec2(550.f, 200.f));
}

TEST_F(GuideOverlay, TouchesOnTheFirstWordsSkipToTheSecondThenToThePointing) {
    g->StartBasicGuide(mc::Vec2(250.f, 300.f));
    // The touch comes while the board is still growing, so the skip has to set the full size
    // itself or the board would stay small.
    runFor(0.2);
    tapAside();
    EXPECT_EQ(g->step, 5);
    EXPECT_TRUE(wordsAre("Base_Notice_1.png"));
    EXPECT_FLOAT_EQ(g->board->getScale(), 1.f) << "the board stands at full size after a skip";
    EXPECT_FALSE(g->awaitTap);
    // The skipped wait does not come back: 4 s after the skip, not 8.5 s after the start.
    runFor(4.1);
    EXPECT_TRUE(g->awaitTap);

    // Second case: the first words already shrinking, then a skip on the second words.
    g = fresh();
    g->StartBasicGuide(mc::Vec2(250.f, 300.f));
    // At 4.2 s the first words are on their way out and the change to the second is already due at
    // 4.5 s. The touch brings that change forward by one page; it must not jump on to the
    // pointing.
    runFor(4.2);
    tapAside();
    EXPECT_EQ(g->step, 5);
    EXPECT_FLOAT_EQ(words()->getScale(), 0.01f) << "the second words grow from nothing";
    runFor(0.2);
    // Half-grown words can be skipped as well: the pointing comes at once, without the 4 s wait.
    tapAside();
    EXPECT_TRUE(g->awaitTap);
    EXPECT_EQ(g->step, 1);
}

// Words that end their lesson: after the wait or at a touch, the notification and the end.
struct ClosingCase {
    const char* lesson;
    std::function<void(GuideLayer*)> start;
    // How long the words stand before they end the lesson by themselves.
    double seconds;
    const char* notification;
    const char* words;
    int step;
};

TEST_F(GuideOverlay, ClosingWordsPostTheirNotificationAfterTheWaitOrAtATouch) {
    const ClosingCase cases[] = {
        {"combo", [](GuideLayer* l) { l->StartBasicBuideStep3(); }, 5.0, "Base_Guide_3", "Base_Notice_3.png", 3},
        {"closing", [](GuideLayer* l) { l->StartBasicGuideStep4(); }, 3.0, "Base_Guide_4", "Base_Notice_4.png", 4},
        {"birds 3", [](GuideLayer* l) { l->StartSaveBirdsGuide3(); }, 4.0, "Save_Birds_Guide_3", "Save_Birds_Notice_3.png", 3},
        {"boss words", [](GuideLayer* l) { l->ShowBossWords(mc::Vec2(300.f, 300.f), "ui_Boss_Notice_1.png"); }, 3.7,
         "Boss_Words_1", "ui_Boss_Notice_1.png", 1},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.lesson);
        // This counter serves both halves of the case, so the expected count is 1 after the timed
        // ending and 2 after the touched one.
        mc::RefPtr<NotificationCounter> heard(new NotificationCounter(c.notification));
        heard->release();
        g = fresh();
        c.start(g);
        EXPECT_EQ(g->step, c.step);
        EXPECT_TRUE(wordsAre(c.words));
        EXPECT_FALSE(g->awaitTap);
        // Brackets the ending within 0.1 s: for the combo lesson nothing is posted at 4.95 s and
        // one notification at 5.05 s.
        runFor(c.seconds - 0.05);
        EXPECT_EQ(heard->count, 0);
        EXPECT_TRUE(open());
        runFor(0.1);
        EXPECT_EQ(heard->count, 1);
        EXPECT_EQ(heard->lastObject, 1);
        EXPECT_FALSE(open());
        // Waits a whole further period, in which a timer left running would post again.
        runFor(c.seconds);
        EXPECT_EQ(heard->count, 1) << "posted once";

        g = fresh();
        c.start(g);
        runFor(0.3);
        tapAside();
        EXPECT_EQ(heard->count, 2) << "a touch ends the words at once";
        EXPECT_FALSE(open());
        // The touch came at 0.3 s, so the timed ending was still pending; it must not post after
        // the overlay has closed.
        runFor(c.seconds);
        EXPECT_EQ(heard->count, 2);
    }
}

TEST_F(GuideOverlay, ClosingWordsOfStageOneStandAtFullSizeFromTheStart) {
    g->StartBasicGuideStep4();
    // The closing words skip the growth from 0.2 that the combo words below begin with.
    EXPECT_FLOAT_EQ(g->board->getScale(), 1.f);
    g = fresh();
    g->StartBasicBuideStep3();
    EXPECT_FLOAT_EQ(g->board->getScale(), 0.2f);
}

TEST_F(GuideOverlay, LessonsMoveTheirBoardAsidewhenTheyPoint) {
    struct Case {
        const char* lesson;
        std::function<void(GuideLayer*)> start;
        // The three values below are where board and spot come to rest, read 1 s after the
        // pointing began.
        mc::Vec2 boardAt;
        float boardScale;
        float spotScale;
    };
    const mc::Vec2 p(300.f, 320.f);
    const Case cases[] = {
        {"swap", [&](GuideLayer* l) { l->StartChangeBallGuide(p); }, {200.f, 100.f}, 0.7f, 2.0f},
        {"chest", [&](GuideLayer* l) { l->RandomAwardGuide(p); }, {400.f, 400.f}, 0.7f, 1.2f},
        {"birds 1", [&](GuideLayer* l) { l->StartSaveBirdsGuide1(p); }, {400.f, 150.f}, 0.7f, 1.2f},
        {"birds 2", [&](GuideLayer* l) { l->StartSaveBirdsGuide2(p); }, {400.f, 150.f}, 0.7f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        g = fresh();
        c.start(g);
        runFor(3.95);
        EXPECT_FALSE(g->awaitTap);
        runFor(0.1);
        EXPECT_TRUE(g->awaitTap) << "pointing 4 s after the words";
        runFor(1.0);
        EXPECT_EQ(g->board->getPosition(), c.boardAt);
        EXPECT_NEAR(g->board->getScale(), c.boardScale, 1e-4);
        EXPECT_NEAR(g->spot->getScale(), c.spotScale, 1e-4);
        // No touch has ended this lesson, so it is still on the scene and has to be taken off
        // before the next case.
        g->removeFromParent();
    }
}

TEST_F(GuideOverlay, SecondShotPointsAtOnceWithAHiddenBox) {
    const mc::Vec2 ball(120.f, 300.f);
    g->StartBasicBuideStep2(ball);
    EXPECT_TRUE(g->awaitTap);
    EXPECT_EQ(g->step, 2);
    ASSERT_NE(g->board, nullptr);
    // The lesson still makes a board, at (120 + 100, 300 + 100) = (220, 400), but keeps it hidden.
    EXPECT_FALSE(g->board->isVisible());
    EXPECT_EQ(g->board->getPosition(), ball + mc::Vec2(100.f, 100.f));
    ASSERT_NE(g->spot, nullptr);
    EXPECT_FLOAT_EQ(g->spot->getScale(), 5.f);
    runFor(0.15);
    EXPECT_FLOAT_EQ(g->spot->getScale(), 5.f) << "the spot waits 0.2 s before it shrinks";
    // 0.75 s in all: the 0.2 s wait and the whole shrink from 5 to 1.2 fit into it.
    runFor(0.6);
    EXPECT_NEAR(g->spot->getScale(), 1.2f, 1e-4);
}

TEST_F(GuideOverlay, BirdsLessonLightsTheCounterUntilItPoints) {
    g->StartSaveBirdsGuide1(mc::Vec2(300.f, 300.f));
    ASSERT_NE(g->rectLight, nullptr);
    EXPECT_EQ(g->rectLight->getPosition(), mc::Vec2(117.f, 419.f));
    EXPECT_EQ(g->rectLight->GetFrom(), LightSprite::kFromGuide);
    // Content size times scale is the size on the stage, so the light must measure 203 by 54.6
    // whatever the size of its picture.
    const mc::Size size = g->rectLight->getContentSize();
    EXPECT_NEAR(size.width * g->rectLight->getScaleX(), 203.f, 1e-3);
    EXPECT_NEAR(size.height * g->rectLight->getScaleY(), 54.6f, 1e-3);
    EXPECT_TRUE(g->rectLight->isVisible());
    // The touch skips the words; from then on the spot on the target takes over and the counter
    // goes dark again.
    tapAside();
    EXPECT_TRUE(g->awaitTap);
    EXPECT_FALSE(g->rectLight->isVisible());
}

TEST_F(GuideOverlay, ItemPointersLightTheButtonAndIgnoreTouches) {
    struct Case {
        const char* lesson;
        std::function<void(GuideLayer*)> start;
        const char* words;
        mc::Vec2 at;
        float spotScale;
    };
    // Buttons of "NormalItem.xml": 3 at (575, 34), 6 at (635, 34), 7 at (695, 34), 9 at (755, 34).
    const Case cases[] = {
        {"item 3", [](GuideLayer* l) { l->ShowNormalItemUseStep(3); }, "Newese_Item_Notice_1.png", {575.f, 34.f}, 0.6f},
        {"item 6", [](GuideLayer* l) { l->ShowNormalItemUseStep(6); }, "Newese_Item_Notice_2.png", {635.f, 34.f}, 0.6f},
        {"item 7", [](GuideLayer* l) { l->ShowNormalItemUseStep(7); }, "Newese_Item_Notice_3.png", {695.f, 34.f}, 0.6f},
        {"meteor shower", [](GuideLayer* l) { l->ShowAtoBombGGuideStep(); }, "New_Item_Notice_2.png", {747.f, 32.f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        g = fresh();
        c.start(g);
        EXPECT_EQ(g->kind, GuideLayer::kItemPointer);
        // The finger and spot point at once, yet awaitTap stays false, unlike in the lessons that
        // wait for a touch on their target.
        EXPECT_FALSE(g->awaitTap);
        EXPECT_TRUE(wordsAre(c.words));
        ASSERT_NE(g->spot, nullptr);
        EXPECT_EQ(g->spot->getPosition(), c.at);
        EXPECT_FLOAT_EQ(g->spot->getScale(), 3.f);
        EXPECT_TRUE(g->finger->isVisible());
        EXPECT_EQ(g->finger->getPosition(), c.at);
        runFor(0.8);
        EXPECT_NEAR(g->spot->getScale(), c.spotScale, 1e-4);
        // One touch on the button's place, one aside, then 10 s: neither touches nor time may
        // close this overlay.
        tap(c.at);
        tapAside();
        runFor(10.0);
        EXPECT_TRUE(open()) << "only an item button ends an item lesson";
        // Since the lesson does not end here by itself, the test removes it before the next case.
        g->removeFromParent();
    }
}

TEST_F(GuideOverlay, BossWordsBarelyDimTheStageAndOpenTowardsTheMiddle) {
    g->ShowBossWords(mc::Vec2(200.f, 300.f), "ui_Boss_Notice_1.png");
    // dimAlpha is static and so shared by all overlays: this value outlives the lesson until the
    // next overlay sets it back to 0.7.
    EXPECT_FLOAT_EQ(GuideLayer::dimAlpha, 0.01f);
    EXPECT_EQ(g->kind, GuideLayer::kBossWords);
    EXPECT_FALSE(g->awaitTap);
    EXPECT_FALSE(g->finger->isVisible());
    ASSERT_NE(g->board, nullptr);
    // For a boss at x = 200 the box hangs by its left edge at 200 + 50 = 250 and opens to the
    // right, with its middle 15 above the boss.
    EXPECT_EQ(g->board->getAnchorPoint(), mc::Vec2(0.f, 0.5f));
    EXPECT_EQ(g->board->getPosition(), mc::Vec2(250.f, 315.f));
    EXPECT_TRUE(g->board->getTexture() == mc::Sprite::create("ui_Boss_Words_Box.png")->getTexture());
    const mc::Size box = g->board->getContentSize();
    EXPECT_EQ(words()->getPosition(), mc::Vec2(box.width / 2.f, box.height / 2.f + 10.f));
    ASSERT_NE(g->spot, nullptr);
    runFor(0.8);
    EXPECT_NEAR(g->spot->getScale(), 2.f, 1e-4);

    g = fresh();
    EXPECT_FLOAT_EQ(GuideLayer::dimAlpha, 0.7f) << "every new overlay starts at the usual cover";
    g->ShowBossWords(mc::Vec2(400.f, 300.f), "ui_Boss_Notice_1.png");
    // At x = 400, half the stage's width, the box already opens to the left: it hangs by its right
    // edge at 400 - 50 = 350 and uses the other picture.
    EXPECT_EQ(g->board->getAnchorPoint(), mc::Vec2(1.f, 0.5f));
    EXPECT_EQ(g->board->getPosition(), mc::Vec2(350.f, 315.f));
    EXPECT_TRUE(g->board->getTexture() == mc::Sprite::create("ui_Boss_Words_Box_1.png")->getTexture());
}

TEST_F(GuideOverlay, TouchBeganAndMovedDoNothing) {
    const mc::Vec2 at(300.f, 300.f);
    // This lesson points without any words, so its target is live at once and a finished touch
    // here would post Base_Guide_2. Pressing, dragging and cancelling must not.
    g->StartBasicBuideStep2(at);
    NotificationCounter* heard = new NotificationCounter("Base_Guide_2");
    press(at);
    drag(at + mc::Vec2(1.f, 1.f));
    EXPECT_EQ(heard->count, 0);
    EXPECT_TRUE(open());
    cancel(at);
    EXPECT_TRUE(open());
    heard->release();
}

}  // namespace
}  // namespace stagetest
