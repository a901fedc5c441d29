// The meteor shower: its 128 targets, three rocks a run until the targets run out, a second
// shower, what a landing rock does to the chain, and the coin a rock sometimes drops.
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/Sound.h"
#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

class MeteorTest : public ShooterTest {
protected:
    int rocks() const {
        int n = 0;
        for (const mc::Node* child : w->getChildren()) n += child->getTag() == HelloWorld::kRockTag;
        return n;
    }
    bool showerRunning() const { return w->isScheduled(schedule_selector(HelloWorld::AtombScheduleSelector)); }
    // A rock that has just arrived at a point.
    mc::Node* rockAt(const mc::Vec2& at) {
        mc::Sprite* rock = mc::Sprite::create();
        rock->setPosition(at);
        w->addChild(rock, 100000000, HelloWorld::kRockTag);
        return rock;
    }
    // A seed whose first draw of 0 ... 99 is (or is not) below 5.
    static long seedWithCoin(bool coin) {
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if ((lrand48() % 100 < 5) == coin) return seed;
        }
    }
};

TEST_F(MeteorTest, ShowerCoversTheScreenWithOneRockPerTarget) {
    w->HandAtombomb(mc::Vec2(0.f, 0.f));
    ASSERT_EQ(w->atomTargets.size(), 128u);
    std::set<std::pair<int, int>> targets;
    for (const mc::Vec2& t : w->atomTargets) targets.insert({int(t.x), int(t.y)});
    EXPECT_EQ(targets.size(), 128u);
    EXPECT_EQ(*targets.begin(), std::make_pair(25, 30));
    EXPECT_EQ(*targets.rbegin(), std::make_pair(775, 450));
    EXPECT_EQ(rocks(), 1);  // the first rock
    EXPECT_TRUE(showerRunning());

    // Three rocks a run, each on a target of its own; the 43rd run throws the last two and stops.
    std::set<std::pair<int, int>> drawn;
    for (int run = 1; run <= 43; ++run) {
        const std::vector<mc::Vec2> before = w->atomTargets;
        w->AtombScheduleSelector(0.1f);
        const size_t thrown = before.size() - w->atomTargets.size();
        EXPECT_EQ(thrown, run < 43 ? 3u : 2u) << run;
        EXPECT_EQ(rocks(), 1 + int(128 - w->atomTargets.size())) << run;
        EXPECT_EQ(showerRunning(), run < 43) << run;
        for (const mc::Vec2& t : before) drawn.insert({int(t.x), int(t.y)});
    }
    EXPECT_TRUE(w->atomTargets.empty());
    EXPECT_EQ(drawn, targets);
}

// Items 9 and 13 both start the shower; only 9 is heard.
TEST_F(MeteorTest, ItemsNineAndThirteenStartTheShower) {
    for (int item : {9, 13}) {
        w->unschedule(schedule_selector(HelloWorld::AtombScheduleSelector));
        w->atomTargets.clear();
        w->atomShowers = 0;
        mc::SoundService::instance().clearEvents();
        w->UseItem(item, mc::Vec2(0.f, 0.f));
        EXPECT_EQ(w->atomTargets.size(), 128u) << item;
        EXPECT_TRUE(showerRunning()) << item;
        bool sound = false;
        for (const mc::SoundEvent& e : mc::SoundService::instance().events()) sound = sound || e.name == "Atom.mp3";
        EXPECT_EQ(sound, item == 9);
    }
}

TEST_F(MeteorTest, SecondShowerRefillsTheTargetsAndThrowsMoreEachRun) {
    w->HandAtombomb(mc::Vec2(0.f, 0.f));
    for (int run = 0; run < 10; ++run) w->AtombScheduleSelector(0.1f);
    ASSERT_EQ(w->atomTargets.size(), 98u);
    w->HandAtombomb(mc::Vec2(0.f, 0.f));
    EXPECT_EQ(w->atomTargets.size(), 128u);
    w->AtombScheduleSelector(0.1f);
    EXPECT_EQ(w->atomTargets.size(), 122u);
    // Once the targets are out, a later shower starts from one timer again.
    while (showerRunning()) w->AtombScheduleSelector(0.1f);
    w->HandAtombomb(mc::Vec2(0.f, 0.f));
    w->AtombScheduleSelector(0.1f);
    EXPECT_EQ(w->atomTargets.size(), 125u);
}

// A landing rock destroys every ball within 60 points of it (never a wave-end ball), and the
// timer throws the rocks on its own: after a whole shower nothing is left of a chain lying
// across the middle of the screen, its wave-end ball going with the last of its colours.
TEST_F(MeteorTest, LandingRocksDestroyTheChainUnderThem) {
    // The chain lies between x = 600 and the left third of the road (y = 300).
    int front = kPathLeadIn;
    while (point(front).x < 600.f) ++front;
    ASSERT_GT(point(front - 12 * S()).x, 150.f);
    for (int k = 0; k < 12; ++k) add(1 + k % 3, front - k * S());
    add(100, front - 12 * S());
    const int near = path().balls[3].id;
    const mc::Vec2 hit = point(path().balls[3].pos);

    const int scoreBefore = w->score;
    w->AtomCallBack(rockAt(hit + mc::Vec2(0.f, 59.f)));
    EXPECT_EQ(rocks(), 0);
    EXPECT_EQ(w->FindBallSeqNum(near), -1);
    EXPECT_EQ(path().balls.size(), 12u);
    EXPECT_EQ(w->score, scoreBefore + 50);
    w->AtomCallBack(rockAt(hit + mc::Vec2(0.f, 61.f)));
    EXPECT_EQ(path().balls.size(), 12u);

    w->HandAtombomb(mc::Vec2(0.f, 0.f));
    for (int frame = 0; frame < 60 * 8 && (showerRunning() || rocks() > 0); ++frame) step();
    EXPECT_FALSE(showerRunning());
    EXPECT_EQ(rocks(), 0);
    EXPECT_TRUE(path().balls.empty());
    EXPECT_EQ(w->score, scoreBefore + 12 * 50);
}

TEST_F(MeteorTest, OneRockInTwentyDropsACoin) {
    for (bool coin : {true, false}) {
        const int coins = CGameStatusMgr::instance().GetCoinNum();
        const int children = w->getChildrenCount();
        mc::SoundService::instance().clearEvents();
        srand48(seedWithCoin(coin));
        w->AtomCallBack(rockAt(mc::Vec2(400.f, 100.f)));
        EXPECT_EQ(CGameStatusMgr::instance().GetCoinNum(), coins + (coin ? 1 : 0)) << coin;
        bool sound = false;
        for (const mc::SoundEvent& e : mc::SoundService::instance().events()) sound = sound || e.name == "Bug_Coin.mp3";
        EXPECT_EQ(sound, coin);
        // The rock gives way to its shock wave, and a coin flies off when one dropped.
        EXPECT_EQ(w->getChildrenCount(), children + (coin ? 2 : 1)) << coin;
    }
}

}  // namespace
}  // namespace stagetest
