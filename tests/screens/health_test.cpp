// The health popups: the recovery popup (recover, close and its notices, the new-day rule, the
// stage map's touch ban) and the health pack offer (get once, close, Back, the stars), and both
// as the pause overlay opens them when a retry finds no health.
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GoodPlayLayer.h"
#include "screens/MenuFixture.h"
#include "screens/RecoverLayer.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/PauseLayer.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

using menutest::MenuTest;

constexpr std::time_t kNow = 1797940800;  // the fixture's clock: Tue 22 Dec 2026, 12:00 UTC
constexpr std::time_t kHour = 3600;
constexpr std::time_t kDay = 86400;

// Hears one notification name and writes (name, object) into a shared log.
class Listener : public mc::Ref {
public:
    // Registers itself for a single name, so several names need several listeners. The log is
    // shared by pointer, which keeps the posts of all of them in the order they were heard.
    Listener(std::string n, std::vector<std::pair<std::string, int>>* l) : name(std::move(n)), log(l) {
        mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(Listener::Heard), name);
    }
    // Leaves no observer entry behind for a listener that is gone; observerCount checks in later
    // tests depend on the count being exact.
    ~Listener() override { mc::NotificationCenter::instance().removeAllObservers(this); }
    void Heard(mc::Ref* object) {
        // A post with no object, or with one that is not an Integer, is logged as -1. An expected
        // pair such as {"RecoverHealth", 1} therefore checks the payload as well as the name.
        auto* n = dynamic_cast<mc::Integer*>(object);
        log->emplace_back(name, n ? n->getValue() : -1);
    }
    std::string name;
    // Not owned: it points at the fixture's posts, so the listener has to be released before the
    // fixture goes.
    std::vector<std::pair<std::string, int>>* log;
};

using Posts = std::vector<std::pair<std::string, int>>;

// Holds one listener per health notification and the helpers that open a popup alone, over the map
// or over a paused stage. Tests compare the whole of posts, so an extra, missing or reordered post
// fails them.
class HealthTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Exactly one listener per name: the pause overlay test counts on finding 1 observer left
        // for a name once the overlay has stopped listening.
        for (const char* name : {"RecoverHealth", "NoHealth", "NoHealthClose", "Good_Play", "Good_Play_Close"})
            listeners.emplace_back(new Listener(name, &posts));
    }
    void TearDown() override {
        // Each listener was created with new and is held by this vector alone, so a single release
        // pairs with it. This runs before the base fixture is torn down.
        for (Listener* l : listeners) l->release();
        listeners.clear();
        MenuTest::TearDown();
    }

    // A player from the store keys given (the rest at their defaults; health last recovered now).
    static void loadPlayer(const std::map<std::string, int>& keys) {
        // RecoverTime is written first, so a test that passes the same key would override it. The
        // store must be complete before Reset and LoadData, because the player is read from it.
        mc::UserDefault::instance().setIntegerForKey("RecoverTime", int(kNow));
        for (const auto& k : keys) mc::UserDefault::instance().setIntegerForKey(k.first.c_str(), k.second);
        CGameStatusMgr::instance().Reset();
        CUserDataMgr::instance().LoadData();
    }
    static CGameStatusMgr& status() { return CGameStatusMgr::instance(); }

    RecoverLayer* openRecover() {
        // Uses the scene that is already running, if there is one, so the popup can lie over a map
        // that a test has set up. Otherwise it gets a plain scene of its own.
        mc::Scene* s = scene() ? scene() : runScene();
        RecoverLayer* r = RecoverLayer::create();
        s->addChild(r, 100);
        // The slowest part, the close button, fades for 1.5 s; 1.6 s leaves a margin before a test
        // taps it.
        runFor(1.6);  // every part faded in
        return r;
    }
    GoodPlayLayer* openPack(int from) {
        mc::Scene* s = scene() ? scene() : runScene();
        GoodPlayLayer* g = GoodPlayLayer::create();
        // The number given here comes back as the object of the pack's notifications: openPack(8)
        // ends in {"Good_Play", 8}. It is set before the layer joins the scene.
        g->SetFrom(from);
        s->addChild(g, 100);
        // The board grows for 0.3 s, and tapping a button before that would aim at a board that is
        // still changing size.
        runFor(0.4);  // the board has grown
        return g;
    }
    // A stage with its pause overlay open, as its pause button leaves it.
    PauseLayer* pauseInStage() {
        status().setStage(1);
        mc::Scene* s = HelloWorld::scene();
        runScene(s);
        // Looked up by tag on the scene just started; the cast gives null if no stage is found,
        // which is why later uses test it first.
        stage = dynamic_cast<HelloWorld*>(s->getChildByTag(HelloWorld::kTag));
        PauseLayer* p = PauseLayer::create();
        s->addChild(p, 0, PauseLayer::kTag);
        // The pause button would leave the stage with its touches forbidden, so the helper does it
        // by hand. The resume check at the end of the retry test expects this ban to be lifted.
        if (stage) stage->ForbidTouch(true);
        runFor(0.7);  // the panel's slide and bounce
        return p;
    }

    // Looks at the scene's direct children only, in child order. A layer nested deeper is not
    // found, so an empty result means that none stands on the scene itself.
    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    // The notice pictures of the message layers on the scene, by file name.
    std::vector<std::string> notices() const {
        static const char* const kNotices[] = {"ui_Daily_Boss_Notice1.png", "ui_Daily_Boss_Notice.png"};
        std::vector<std::string> shown;
        for (WordsLayer* w : onScene<WordsLayer>()) {
            // Checked on each call, so a test that asks for the notices also verifies that every
            // message layer on the scene has the default z order.
            EXPECT_EQ(w->getZOrder(), WordsLayer::kDefaultZ);
            for (mc::Node* c : w->getChildren()) {
                auto* s = dynamic_cast<mc::Sprite*>(c);
                for (const char* file : kNotices) {
                    // A picture is recognised by its texture: a fresh sprite is made from each
                    // candidate file and the two textures are compared. This relies on sprites of
                    // one file sharing one texture.
                    mc::Sprite* ref = stageart::MakeSprite(file);
                    if (s && ref && s->getTexture() == ref->getTexture()) shown.push_back(file);
                }
            }
        }
        return shown;
    }
    int starsOn(GoodPlayLayer* g) const {
        mc::Sprite* ref = stageart::MakeSprite("Star.png");
        int n = 0;
        for (mc::Node* c : g->getChildren()) {
            auto* s = dynamic_cast<mc::Sprite*>(c);
            // The comparison counts as 0 or 1. If the reference star cannot be made the result
            // stays 0, which the lower bounds in the twinkle test would catch.
            n += s && ref && s->getTexture() == ref->getTexture();
        }
        return n;
    }

    std::vector<Listener*> listeners;
    Posts posts;
    // Set by pauseInStage and not owned. It refers to the stage of the latest pause scene, so it
    // must not be used after that scene has ended.
    HelloWorld* stage = nullptr;
};

// ---- the new-day rule

TEST(DailyBossDay, ANewUtcDayOfTheMonthOrMoreThanADayGone) {
    struct Case {
        std::time_t now, challenged;
        bool newDay;
        const char* what;
    };
    // Noon minus twelve hours. The cases place times a minute or half an hour to either side of
    // it, where a test on elapsed time alone would give the wrong answer.
    const std::time_t midnight = kNow - 12 * kHour;  // 22 Dec 00:00 UTC
    const Case cases[] = {
        {kNow, kNow, false, "just now"},
        {kNow, midnight + 60, false, "earlier today"},
        {kNow, midnight - 60, true, "a minute before midnight"},
        {kNow, kNow - kDay, true, "yesterday, same hour"},
        {kNow, kNow - 30 * kDay, true, "22 Nov: same day of the month, more than a day gone"},
        {kNow, kNow + 31 * kDay, false, "22 Jan ahead (clock set back): same day, no time gone"},
        {kNow, 0, true, "never challenged"},
        {midnight + 30 * 60, midnight - 30 * 60, true, "an hour apart across midnight UTC"},
        {midnight + 23 * kHour + 30 * 60, midnight + 30 * 60, false, "23 hours apart within one UTC day"},
    };
    // Far from UTC, so a local-time reading would put these days elsewhere.
    const char* savedTz = std::getenv("TZ");
    // Copied into a string because the setenv calls below may overwrite or invalidate the text
    // getenv pointed to.
    const std::string saved = savedTz ? savedTz : "";
    // POSIX offsets have the opposite sign to the usual notation: XYZ-14 is 14 hours ahead of UTC.
    // There kNow reads 02:00 on the 23rd and "earlier today" 14:01 on the 22nd, so a rule using
    // local time would report a new day where false is expected.
    for (const char* tz : {"UTC0", "XYZ-14", "XYZ+11"}) {
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed TZ; setting the variable alone need not affect
        // later time conversions.
        tzset();
        for (const Case& c : cases) EXPECT_EQ(RecoverLayer::DailyBossDayChanged(c.now, c.challenged), c.newDay) << tz << ": " << c.what;
    }
    // An unset TZ differs from an empty one, so the variable is removed if it was absent before.
    // Without this step the last zone would stay in force for the tests that follow in this
    // process.
    if (savedTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// ---- the recovery popup

TEST_F(HealthTest, RecoverFillsTheHealthAndTellsThePauseOverlay) {
    // Empty, partly filled and already full health must all end at 10 with the same single
    // notification, so a full player gets no special case.
    for (int health : {0, 3, 10}) {
        loadPlayer({{"CurHealth", health}});
        // The log belongs to the fixture and outlives a round, so it is emptied before each popup;
        // otherwise the second round would see two posts.
        posts.clear();
        mc::SoundService::instance().clearEvents();
        RecoverLayer* r = openRecover();
        tapNode(r->recoverItem);
        EXPECT_EQ(status().GetCurHealth(), 10) << health;
        EXPECT_EQ(status().GetMaxHealth(), 10) << health;
        EXPECT_EQ(posts, (Posts{{"RecoverHealth", 1}})) << health;
        EXPECT_EQ(sounds("playEffect"), std::vector<std::string>{"click.mp3"});
        EXPECT_TRUE(onScene<RecoverLayer>().empty());
        EXPECT_TRUE(notices().empty()) << "recovering shows no notice";
        // Read from the store and not from the status object. The default of -1 tells a missing
        // key apart from a saved value.
        EXPECT_EQ(mc::UserDefault::instance().getIntegerForKey("CurHealth", -1), 10) << "saved at once";
        // Ends the run so that the next round opens its popup on a fresh scene and not over the
        // remains of this one.
        director().end();
    }
}

// Close (or Back) always tells the pause overlay; with no health left it points the player to
// the daily boss (from stage 8, on a new day) or to the waiting time.
TEST_F(HealthTest, CloseShowsTheNoticeThatFitsThePlayer) {
    struct Case {
        int health, reached;
        std::time_t challenged;
        const char* notice;  // null: none
    };
    // Health above 0 gives no notice, whatever the stage. With 0 health, stage 7 is too early for
    // the boss; at stage 8 a challenge an hour ago (11:00 the same day) still gives the waiting
    // notice, while yesterday's gives the boss notice.
    const Case cases[] = {
        {1, 20, kNow - kDay, nullptr},
        {5, 20, 0, nullptr},
        {0, 7, kNow - kDay, "ui_Daily_Boss_Notice.png"},
        {0, 7, 0, "ui_Daily_Boss_Notice.png"},
        {0, 8, kNow - kDay, "ui_Daily_Boss_Notice1.png"},
        {0, 8, kNow - kHour, "ui_Daily_Boss_Notice.png"},
        {0, 8, kNow - 30 * kDay, "ui_Daily_Boss_Notice1.png"},
        {0, 60, 0, "ui_Daily_Boss_Notice1.png"},
    };
    for (bool byBack : {false, true}) {
        for (const Case& c : cases) {
            loadPlayer({{"CurHealth", c.health}, {"CurrentStage", c.reached}, {"DailyBossTime", int(c.challenged)}});
            posts.clear();
            RecoverLayer* r = openRecover();
            if (byBack) back();
            else tapNode(r->closeItem);
            const std::string label = std::to_string(c.health) + " health, stage " + std::to_string(c.reached) +
                                      (byBack ? ", Back" : ", close");
            EXPECT_TRUE(onScene<RecoverLayer>().empty()) << label;
            // Closing posts the same RecoverHealth as recovering does, though the health is
            // unchanged. An observer must take it to mean that the popup has finished, not that
            // health was gained.
            EXPECT_EQ(posts, (Posts{{"RecoverHealth", 1}})) << label;
            EXPECT_EQ(status().GetCurHealth(), c.health) << label;
            EXPECT_EQ(notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << label;
            director().end();
        }
    }
}

// Whichever button ends the popup, the ban on the map beneath must be lifted, or the player would
// return to a map that ignores touches.
TEST_F(HealthTest, BothButtonsGiveTheStageMapItsTouchBack) {
    loadPlayer({{"CurHealth", 0}});
    for (bool recover : {false, true}) {
        runScene(SelectStageScene::scene());
        auto* map = dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
        ASSERT_NE(map, nullptr);
        // The ban is set by hand, since the popup is put on the scene directly. openRecover then
        // reuses the running scene, which places the popup beside the map it has to release.
        map->ForBidTouch(true);
        RecoverLayer* r = openRecover();
        tapNode(recover ? r->recoverItem : r->closeItem);
        EXPECT_FALSE(map->isTouchForbidden()) << recover;
        director().end();
    }
}

TEST_F(HealthTest, TheRecoveryPopupFadesIn) {
    RecoverLayer* r = RecoverLayer::create();
    runScene()->addChild(r);
    // The panel's opacity does not reach its pictures, so each fades in alongside it.
    std::vector<mc::Node*> parts = {r->panel};
    // Only sprites are collected. The buttons sit in a menu that is also a child of the panel, and
    // they fade at their own pace, so they are checked separately below.
    for (mc::Node* c : r->panel->getChildren()) {
        if (dynamic_cast<mc::Sprite*>(c)) parts.push_back(c);
    }
    ASSERT_EQ(parts.size(), 5u) << "the panel, its title and three lines";
    // The fade starts at opacity 1, not 0, and ends at 250. The mask takes no part in it and
    // stands at 100 from the first frame.
    for (mc::Node* n : parts) EXPECT_EQ(n->getOpacity(), 1);
    EXPECT_EQ(r->mask->getOpacity(), 100);
    runFor(0.5);
    for (mc::Node* n : parts) EXPECT_EQ(n->getOpacity(), 250);
    EXPECT_LT(r->closeItem->getOpacity(), 250) << "the close button takes 1.5 s";
    runFor(1.0);
    EXPECT_EQ(r->recoverItem->getOpacity(), 250);
    EXPECT_EQ(r->closeItem->getOpacity(), 250);
    // The button's parent is its menu and the menu's parent is the panel, hence the two steps up.
    EXPECT_EQ(r->closeItem->getParent()->getParent(), r->panel) << "the buttons sit on the panel";
}

// ---- the health pack offer

TEST_F(HealthTest, GetGrantsThePackOnceAndTellsTheOpener) {
    loadPlayer({{"CurHealth", 0}, {"MaxHealth", 20}, {"Coin", 80}});
    GoodPlayLayer* g = openPack(8);
    // The pack leaves the scene when its button is tapped; this extra reference keeps the object
    // alive for the direct calls below.
    mc::RefPtr<GoodPlayLayer> keep(g);  // pressed again after it has gone
    tapNode(g->getItem);
    // Calls the get and close handlers again after the tap. Both must do nothing: a second grant
    // would give 1080 coins and a late close would add Good_Play_Close to the log.
    g->menuCloseCallback(nullptr);
    g->menuCloseCallback1(nullptr);
    // 80 coins at the start plus the pack's 500, granted once.
    EXPECT_EQ(status().GetCoinNum(), 580);
    EXPECT_EQ(status().GetMaxHealth(), 20);
    EXPECT_EQ(status().GetCurHealth(), 20);
    // Two posts in this order, both carrying the opener's number 8.
    EXPECT_EQ(posts, (Posts{{"Good_Play", 8}, {"NoHealth", 8}}));
    EXPECT_EQ(g->getParent(), nullptr);
    ASSERT_EQ(onScene<WordsLayer>().size(), 1u) << "the award notice";
    EXPECT_EQ(onScene<WordsLayer>()[0]->total, 3) << "coins, the health speed and the maximum health";
    EXPECT_EQ(onScene<WordsLayer>()[0]->getZOrder(), GoodPlayLayer::kNoticeZ);
}

TEST_F(HealthTest, CloseAndBackTellTheOpenerAndGrantNothing) {
    for (bool byBack : {false, true}) {
        loadPlayer({{"CurHealth", 0}, {"MaxHealth", 20}, {"Coin", 80}});
        posts.clear();
        GoodPlayLayer* g = openPack(5);
        if (byBack) back();
        else tapNode(g->closeItem);
        // Closing uses its own pair of names, so an opener can tell a refused pack from a granted
        // one, where the names are Good_Play and NoHealth.
        EXPECT_EQ(posts, (Posts{{"Good_Play_Close", 5}, {"NoHealthClose", 5}})) << byBack;
        EXPECT_TRUE(onScene<GoodPlayLayer>().empty()) << byBack;
        EXPECT_EQ(status().GetCoinNum(), 80);
        EXPECT_EQ(status().GetCurHealth(), 0);
        EXPECT_TRUE(onScene<WordsLayer>().empty());
        director().end();
    }
}

TEST_F(HealthTest, StarsTwinkleOverThePackAndGo) {
    // Makes the random star positions repeat from run to run, so the counts and ranges below do
    // not vary.
    mc::Clock::instance().setFixedSeed(7);
    GoodPlayLayer* g = GoodPlayLayer::create();
    runScene()->addChild(g);
    EXPECT_FLOAT_EQ(g->board->getScale(), 0.1f);
    runFor(0.3);
    EXPECT_FLOAT_EQ(g->board->getScale(), 1.f);
    EXPECT_GE(starsOn(g), 2);
    runFor(3.0);
    // About 3.3 s have passed. Some ten stars alive at a life of 1 s means roughly one new star
    // every 0.1 s; if none were removed, about 33 would be counted.
    const int alive = starsOn(g);
    EXPECT_GE(alive, 9);
    EXPECT_LE(alive, 11) << "each star goes after 1 s";
    for (mc::Node* c : g->getChildren()) {
        // The pack's other children share the parent, so the z order picks out the stars. The
        // scale bounds allow 1e-4 for float rounding.
        if (c->getZOrder() != GoodPlayLayer::kStarZ) continue;
        EXPECT_GE(c->getPositionX(), 0.f);
        EXPECT_LT(c->getPositionX(), 800.f);
        EXPECT_GE(c->getPositionY(), 0.f);
        EXPECT_LT(c->getPositionY(), 480.f);
        EXPECT_GE(c->getScale(), 0.1f - 1e-4f);
        EXPECT_LE(c->getScale(), 1.f + 1e-4f);
    }
}

// Both popups are modal: a touch on the pause overlay's switches under them does nothing.
TEST_F(HealthTest, ThePopupsTakeTheTouchesMeantForThePauseOverlay) {
    // The maximum decides which popup the retry opens: 10 gives the recovery popup and 20 the
    // pack, so both are covered.
    for (int maxHealth : {10, 20}) {
        loadPlayer({{"CurHealth", 0}, {"MaxHealth", maxHealth}});
        PauseLayer* p = pauseInStage();
        tapNode(p->retryItem);
        tapNode(p->soundOffItem);
        tapNode(p->musicOffItem);
        EXPECT_EQ(status().GetSoundStatus(), 0) << maxHealth;
        EXPECT_EQ(status().GetMusicStatus(), 0) << maxHealth;
        director().end();
    }
}

// ---- through the pause overlay

// A retry with no health and what follows. Each step is an action and what is then on top
// (the popup on screen, or none) and whether the pause overlay still holds its buttons.
enum class Act { Retry, Get, ClosePack, BackKey, Recover, CloseRecover, LoseAll };
// What lies over the pause overlay after a step. None means that neither popup nor the item choice
// is open; the overlay itself stays in every step.
enum class Top { None, Pack, Recover, ItemChoice };
// One action and the state expected right after it; held is compared with the overlay's
// isTouchBanned.
struct Step {
    Act act;
    Top top;
    bool held;
};
struct PauseCase {
    int maxHealth;
    std::vector<Step> steps;
    int health;  // at the end
};

TEST_F(HealthTest, RetryWithNoHealthOpensTheHealthPopups) {
    // A maximum of 10 leads to the recovery popup and 20 to the pack. Closing the pack does not
    // free the overlay: the recovery popup follows it, so held stays true until that one ends too.
    const PauseCase cases[] = {
        {10, {{Act::Retry, Top::Recover, true}, {Act::Recover, Top::None, false}, {Act::Retry, Top::ItemChoice, true}}, 10},
        {10, {{Act::Retry, Top::Recover, true}, {Act::CloseRecover, Top::None, false}, {Act::Retry, Top::Recover, true},
              {Act::BackKey, Top::None, false}},
         0},
        {20, {{Act::Retry, Top::Pack, true}, {Act::Get, Top::None, false}, {Act::Retry, Top::ItemChoice, true}}, 20},
        // After the pack the maximum stays 20, so the next time the health runs out the pack
        // is offered again, not the recovery popup.
        {20, {{Act::Retry, Top::Pack, true}, {Act::Get, Top::None, false}, {Act::LoseAll, Top::None, false},
              {Act::Retry, Top::Pack, true}},
         0},
        {20, {{Act::Retry, Top::Pack, true}, {Act::ClosePack, Top::Recover, true}, {Act::Recover, Top::None, false}}, 20},
        {20, {{Act::Retry, Top::Pack, true}, {Act::BackKey, Top::Recover, true}, {Act::BackKey, Top::None, false},
              {Act::Retry, Top::Pack, true}},
         0},
    };
    int n = 0;
    for (const PauseCase& c : cases) {
        loadPlayer({{"CurHealth", 0}, {"MaxHealth", c.maxHealth}});
        PauseLayer* p = pauseInStage();
        int i = 0;
        for (const Step& s : c.steps) {
            const std::string label = "case " + std::to_string(n) + " step " + std::to_string(i++);
            // Gathered before the action, because the tap needs the popup that is open now, and
            // gathered again afterwards, since that popup may have left the scene.
            std::vector<GoodPlayLayer*> packs = onScene<GoodPlayLayer>();
            std::vector<RecoverLayer*> recovers = onScene<RecoverLayer>();
            switch (s.act) {
                case Act::Retry:
                    tapNode(p->retryItem);
                    runFor(0.4);  // the pack's board grows in 0.3 s
                    break;
                case Act::Get: ASSERT_EQ(packs.size(), 1u) << label; tapNode(packs[0]->getItem); break;
                case Act::ClosePack: ASSERT_EQ(packs.size(), 1u) << label; tapNode(packs[0]->closeItem); break;
                case Act::Recover: ASSERT_EQ(recovers.size(), 1u) << label; tapNode(recovers[0]->recoverItem); break;
                case Act::CloseRecover: ASSERT_EQ(recovers.size(), 1u) << label; tapNode(recovers[0]->closeItem); break;
                case Act::BackKey: back(); break;
                // Adding the negative of the current value brings the health to 0 (20 - 20)
                // without touching the screen, so the popups and the overlay stay as they were.
                case Act::LoseAll: status().ChangeHealth(-status().GetCurHealth()); break;
            }
            packs = onScene<GoodPlayLayer>();
            recovers = onScene<RecoverLayer>();
            EXPECT_EQ(packs.size(), s.top == Top::Pack ? 1u : 0u) << label;
            EXPECT_EQ(recovers.size(), s.top == Top::Recover ? 1u : 0u) << label;
            EXPECT_EQ(onScene<ChooseItemLayer>().size(), s.top == Top::ItemChoice ? 1u : 0u) << label;
            EXPECT_EQ(p->isTouchBanned(), s.held) << label;
            if (!packs.empty()) {
                EXPECT_EQ(packs[0]->GetFrom(), PauseLayer::kHealthGiftOpener) << label;
                EXPECT_EQ(packs[0]->getZOrder(), 100) << label;
            }
            ASSERT_NE(scene()->getChildByTag(PauseLayer::kTag), nullptr) << label << ": the overlay stays";
        }
        EXPECT_EQ(status().GetCurHealth(), c.health) << "case " << n;
        // Applies only to cases whose last step leaves the overlay free, such as the one ending in
        // BackKey. Cases that end with the pack or the item choice open skip it.
        if (!p->isTouchBanned()) {
            // The overlay has stopped listening (the test's own listeners remain).
            EXPECT_EQ(mc::NotificationCenter::instance().observerCount("NoHealth"), 1) << "case " << n;
            EXPECT_EQ(mc::NotificationCenter::instance().observerCount("NoHealthClose"), 1) << "case " << n;
            EXPECT_EQ(mc::NotificationCenter::instance().observerCount("RecoverHealth"), 1) << "case " << n;
            tapNode(p->resumeItem);
            EXPECT_EQ(scene()->getChildByTag(PauseLayer::kTag), nullptr) << "case " << n << ": resume works again";
            EXPECT_FALSE(stage && stage->touchForbidden);
        }
        director().end();
        ++n;
    }
}

// While a health popup is open the pause overlay's resume, main menu and Back do nothing.
TEST_F(HealthTest, WhileAPopupIsOpenThePauseOverlayHolds) {
    for (int maxHealth : {10, 20}) {
        loadPlayer({{"CurHealth", 0}, {"MaxHealth", maxHealth}});
        PauseLayer* p = pauseInStage();
        tapNode(p->retryItem);
        // The handlers are called directly, past the popup that would take the touches, so this
        // tests the overlay's own guard. The step after them gives a requested scene change a
        // frame to happen.
        p->menuResumeCallback(nullptr);
        p->menuMainMenuCallback(nullptr);
        p->menuRetryCallback(nullptr);
        step();
        EXPECT_NE(scene()->getChildByTag(PauseLayer::kTag), nullptr) << maxHealth;
        EXPECT_EQ(scene()->getChildByTag(SelectStageScene::kTag), nullptr) << maxHealth;
        // The retry handler was called a second time while a popup was open; the sum of both kinds
        // shows that it did not stack another.
        EXPECT_EQ(onScene<GoodPlayLayer>().size() + onScene<RecoverLayer>().size(), 1u) << "a single popup";
        director().end();
    }
}

}  // namespace
