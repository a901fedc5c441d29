// Combo and chain labels: where each stands (on screen under the heads-up band, clear of the
// gun and of the labels still showing) and how long it stays.
#include <algorithm>
#include <cmath>

#include "engine/LabelAtlas.h"
#include "stage/CounterLabelPlace.h"
#include "stage/ShotSprite.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

using counterlabel::Free;
using counterlabel::Place;
using counterlabel::Space;

// A label's words and number as drawn now, in the stage's points.
mc::Rect DrawnBox(mc::Node* label) {
    mc::Vec2 lo = label->convertToWorldSpace(mc::Vec2(0.f, 0.f));
    mc::Vec2 hi = label->convertToWorldSpace(mc::Vec2(label->getContentSize().width, label->getContentSize().height));
    for (mc::Node* c : label->getChildren()) {
        const mc::Vec2 a = label->convertToWorldSpace(mc::Vec2(c->boundingBox().minX(), c->boundingBox().minY()));
        const mc::Vec2 b = label->convertToWorldSpace(mc::Vec2(c->boundingBox().maxX(), c->boundingBox().maxY()));
        lo = mc::Vec2(std::min(lo.x, a.x), std::min(lo.y, a.y));
        hi = mc::Vec2(std::max(hi.x, b.x), std::max(hi.y, b.y));
    }
    return mc::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// The letters of a label: its pictures keep a clear margin of 16 % of their height above and
// below them, which stacked labels may share.
mc::Rect Letters(mc::Rect r) {
    const float margin = r.size.height * 0.16f;
    r.origin.y += margin;
    r.size.height -= 2.f * margin;
    return r;
}

bool Overlap(const mc::Rect& a, const mc::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST(CounterLabelPlace, EveryLabelOfABurstFindsAFreePlaceNearWhereItWasWanted) {
    const mc::Size size(200.f, 40.f);
    const float rise = 14.f;
    struct Case {
        const char* what;
        mc::Vec2 wanted;
        mc::Vec2 gun;
        int labels;
    } cases[] = {
        {"mid screen", {400.f, 240.f}, {700.f, 240.f}, 5},
        {"on the gun", {400.f, 240.f}, {400.f, 240.f}, 5},
        {"left edge", {-50.f, 240.f}, {700.f, 240.f}, 4},
        {"under the heads-up band", {600.f, 470.f}, {120.f, 100.f}, 4},
        {"bottom corner", {790.f, 0.f}, {400.f, 240.f}, 4},
    };
    for (const Case& c : cases) {
        std::vector<mc::Rect> taken;
        for (int n = 0; n < c.labels; ++n) {
            mc::Vec2 centre;
            ASSERT_TRUE(Place(c.wanted, size, rise, taken, c.gun, centre)) << c.what << " label " << n;
            const mc::Rect space = Space(centre, size, rise);
            EXPECT_TRUE(Free(space, taken, c.gun)) << c.what << " label " << n;
            EXPECT_GE(space.minX(), 0.f);
            EXPECT_LE(space.maxX(), 800.f);
            EXPECT_GE(space.minY(), counterlabel::kBottomRowY - 0.01f);
            EXPECT_LE(space.maxY(), counterlabel::kHudBandY);
            taken.push_back(space);
        }
    }
    // A label that fits stands exactly where it was wanted; the next ones stack in a column
    // right above or below it.
    std::vector<mc::Rect> taken;
    mc::Vec2 centre;
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(Place({300.f, 200.f}, size, rise, taken, {700.f, 240.f}, centre));
        EXPECT_EQ(centre.x, 300.f);
        EXPECT_NEAR(std::abs(centre.y - 200.f), n == 0 ? 0.f : size.height + rise + 2.f, 0.01f) << n;
        taken.push_back(Space(centre, size, rise));
    }
    // A screen full of labels has no place left.
    std::vector<mc::Rect> full = {mc::Rect(0.f, 0.f, 800.f, 480.f)};
    EXPECT_FALSE(Place({300.f, 200.f}, size, rise, full, {700.f, 240.f}, centre));
}

class CounterLabelsTest : public StageTest {
protected:
    static std::vector<mc::Node*> labels(HelloWorld* w) {
        std::vector<mc::Node*> out;
        for (mc::Node* c : w->getChildren()) {
            if (c->getZOrder() == 100000 && !c->getChildren().empty() &&
                dynamic_cast<mc::LabelAtlas*>(c->getChildren()[0]))
                out.push_back(c);
        }
        return out;
    }
};

TEST_F(CounterLabelsTest, LabelsOfOneEraseStackOnScreenOffTheGunAndGoWithinASecond) {
    HelloWorld* w = enterStill(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->gun, nullptr);
    const mc::Vec2 gun = w->gun->getPosition();
    // Wanted at the gun, at the screen's corners and in the heads-up band: each erase shows its
    // combo and its chain (30 points higher) at once.
    const mc::Vec2 wanted[] = {gun, {2.f, 2.f}, {798.f, 470.f}, {400.f, 440.f}};
    for (const mc::Vec2& at : wanted) {
        w->ShowCounterLabel("ui_comboX.png", 2, at, 100.f);
        w->ShowCounterLabel("ui_chainX.png", 13, at + mc::Vec2(0.f, 30.f), 100.f);
    }
    // Through the pop-up, the pause and the rise.
    int frame = 0;
    for (; frame < 60 && !labels(w).empty(); ++frame) {
        std::vector<mc::Node*> shown = labels(w);
        EXPECT_EQ(shown.size(), 8u) << "frame " << frame;
        for (size_t i = 0; i < shown.size(); ++i) {
            const mc::Rect box = Letters(DrawnBox(shown[i]));
            EXPECT_GE(box.minX(), 0.f) << "frame " << frame;
            EXPECT_LE(box.maxX(), 800.f) << "frame " << frame;
            EXPECT_GE(box.minY(), 0.f) << "frame " << frame;
            EXPECT_LE(box.maxY(), counterlabel::kHudBandY) << "frame " << frame;
            // The gun's picture (about 45 points round its centre) stays uncovered.
            EXPECT_FALSE(Overlap(box, mc::Rect(gun.x - 45.f, gun.y - 45.f, 90.f, 90.f))) << "frame " << frame;
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(Overlap(box, Letters(DrawnBox(shown[j]))))
                    << "frame " << frame << ": labels " << i << " and " << j;
            }
        }
        step();
    }
    // Long enough to be read, gone within a second.
    EXPECT_GE(frame, 45);
    EXPECT_TRUE(labels(w).empty());
}

TEST_F(CounterLabelsTest, WhenTheScreenIsFullTheOldestLabelGivesWay) {
    HelloWorld* w = enterStill(1);
    ASSERT_NE(w, nullptr);
    for (int n = 0; n < 60; ++n) w->ShowCounterLabel("ui_chainX.png", n + 3, mc::Vec2(400.f, 240.f), 100.f);
    std::vector<mc::Node*> shown = labels(w);
    ASSERT_GE(shown.size(), 10u);
    EXPECT_LT(shown.size(), 60u);
    // The newest is still there.
    auto* newest = dynamic_cast<mc::LabelAtlas*>(shown.back()->getChildren()[0]);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getString(), "62");
}

TEST_F(CounterLabelsTest, LabelsKeepOffTheHudBelowTheBand) {
    useFixtures("creatures");
    CGameStatusMgr::instance().OverrideCurrentGun(2);  // the energy gauge at the right edge
    HelloWorld* w = enterStill(2);                      // the counted birds' plate at the top left
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->hudBelowBand.size(), 2u);
    const mc::Vec2 wanted[] = {{135.f, 415.f}, {773.f, 250.f}, {760.f, 400.f}};
    for (const mc::Vec2& at : wanted) w->ShowCounterLabel("ui_comboX.png", 2, at, 100.f);
    for (int frame = 0; frame < 60 && !labels(w).empty(); ++frame) {
        for (mc::Node* label : labels(w)) {
            const mc::Rect box = Letters(DrawnBox(label));
            for (const mc::Rect& hud : w->hudBelowBand) EXPECT_FALSE(Overlap(box, hud)) << "frame " << frame;
        }
        step();
    }
}

}  // namespace
}  // namespace stagetest
