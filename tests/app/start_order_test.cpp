// The application start in its fixed order, background, foreground and the end.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/DataReport.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "progress/ProgressFixture.h"

#include <nlohmann/json.hpp>

using namespace progresstest;

namespace {

// Runs the AppDelegate start against fixture data and a recording plug-in, then reads the outcome
// from the singletons it touched: director, sound, tables and player status. These outlive a test,
// so SetUp empties the sound events and points the file search at the good fixtures, and TearDown
// ends the director and lifts a pause. A test that needs other data or saved keys sets them before
// applicationDidFinishLaunching, which reads them.
class StartOrderTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        mc::SoundService::instance().start(false);
        mc::SoundService::instance().clearEvents();
        mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/good"});
    }
    void TearDown() override {
        mc::Director::instance().end();
        mc::Director::instance().resume();
        ProgressTest::TearDown();
    }
    // The start also sends the reached stage, which is not a games call, so the sign-in test
    // filters by this flag before it counts.
    std::vector<PluginCall> GamesCalls() const {
        std::vector<PluginCall> out;
        for (const auto& c : plugin.calls)
            if (c.games) out.push_back(c);
        return out;
    }
};

TEST_F(StartOrderTest, SignInMessageOnlyWhenTheSavedStateIsZero) {
    struct Case {
        const char* what;
        int login;  // -1: key absent
        size_t messages;
    };
    const Case cases[] = {{"first run", -1, 0}, {"signed out", 1, 0}, {"signed in", 0, 1}, {"foreign value", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over: the store is reopened in memory and status, tables and recorded
        // calls are emptied, so nothing from the case before can count.
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        CConfigFileMgr::instance().ClearAll();
        plugin.calls.clear();
        // An absent key is not the same as a stored 0: the first expects no message, the second
        // expects one.
        if (c.login >= 0) Put("Login", c.login);
        AppDelegate app;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        auto games = GamesCalls();
        ASSERT_EQ(games.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(games[0], (PluginCall{true, 7, 0, 0}));
        }
        mc::Director::instance().end();
    }
}

TEST_F(StartOrderTest, StepsRunInOrder) {
    Put("Login", 0);
    Put("SkillLevel2", 1);
    mc::FileUtils::instance().setSearchPaths(
        {std::string(MC_FIXTURES_DIR) + "/data/itemlevel", std::string(MC_FIXTURES_DIR) + "/data/good"});
    mc::Scene* made = nullptr;
    AppDelegate app;
    // The factory keeps the pointer it returns, so the test can tell that the running scene is
    // this very object.
    app.setFirstSceneFactory([&made] { return made = mc::Scene::create(); });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    mc::Director& d = mc::Director::instance();
    EXPECT_EQ(d.getWinSize().width, 800.f);
    EXPECT_EQ(d.getWinSize().height, 480.f);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(d.getRunningScene(), made);
    // Data before progress (the day change drew a group of the loaded tasks), the level
    // override after it, then the sign-in message.
    EXPECT_EQ(CConfigFileMgr::instance().GetSceneInfo(0).size(), 2u);
    EXPECT_GE(Status().GetDailyTaskGroup(), 1);
    // The saved level is 1, so 3 can only come from the override, applied after the saved progress
    // was read.
    EXPECT_EQ(Status().GetSillLevel(2, 1), 3);
    ASSERT_EQ(plugin.calls.size(), 2u);
    // The reached stage goes out first, as code 13 with value 1; the size check above rules out a
    // third call.
    EXPECT_EQ(plugin.calls[0], (PluginCall{false, 13, 1, 0}));
    EXPECT_EQ(plugin.calls[1], (PluginCall{true, 7, 0, 0}));
}

TEST_F(StartOrderTest, DataFailureDoesNotStopTheStart) {
    mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/none"});
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NE(mc::Director::instance().getRunningScene(), nullptr);
    // Progress is set up even without tables: the coins read 80, not 0.
    EXPECT_EQ(Status().GetCoinNum(), 80);
}

TEST_F(StartOrderTest, BackgroundAndForegroundPauseAndResume) {
    // Held by pointer so that reset() below can run the destructor inside the test and its
    // shutdown shows in the events.
    auto app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    mc::SoundService::instance().clearEvents();
    const int coinsStored = Stored("Coin");
    app->applicationDidEnterBackground();
    EXPECT_TRUE(mc::Director::instance().isPaused());
    app->applicationWillEnterForeground();
    EXPECT_FALSE(mc::Director::instance().isPaused());
    app.reset();
    std::vector<std::string> ops;
    for (const auto& e : mc::SoundService::instance().events()) ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"pauseMusic", "resumeMusic", "shutdown"}));
    EXPECT_EQ(Stored("Coin"), coinsStored);  // nothing is saved on the way
    // The destructor shut the shared sound service down; this leaves it running again, as SetUp
    // did.
    mc::SoundService::instance().start(false);
}

TEST_F(StartOrderTest, DataReportCountsEveryTable) {
    auto report = nlohmann::json::parse(BuildDataReport());
    EXPECT_EQ(report["loaded"], 1);
    const auto& t = report["tables"];
    const std::pair<const char*, int> expected[] = {
        {"scenes", 2},         {"dailyBossScenes", 1},  {"guns", 3},          {"balls", 3},
        {"skills", 2},         {"bosses", 2},           {"mapElements", 2},   {"mapPositions", 2},
        {"shopProps", 2},      {"shopGuns", 1},         {"diamondToCoin", 1}, {"mallPrices", 2},
        {"languages", 2},      {"specialItems", 2},     {"normalItems", 3},   {"stageAwards", 4},
        {"dailyBossAwards", 4}, {"dailyAwards", 3},     {"specialStageShows", 1}, {"bossSkills", 2},
        {"dailyTasks", 2},     {"achievements", 1},
    };
    // A table added to the report without a row above fails here; a table that is gone reads as -1
    // in the loop below.
    EXPECT_EQ(t.size(), sizeof expected / sizeof expected[0]);
    for (const auto& e : expected) EXPECT_EQ(t.value(e.first, -1), e.second) << e.first;
    EXPECT_EQ(report["survival"]["ballSize"], 34);
    EXPECT_EQ(report["survival"]["addBall"], 4);
    EXPECT_FLOAT_EQ(report["survival"]["maxSpeed"].get<float>(), 2.5f);
}

TEST_F(StartOrderTest, DataReportOfMissingData) {
    mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/none"});
    auto report = nlohmann::json::parse(BuildDataReport());
    EXPECT_EQ(report["loaded"], 0);
    EXPECT_EQ(report["failed"], "Scene.xml");
    EXPECT_EQ(report["tables"]["scenes"], 0);
    // An unread table counts 0 records, but an unread survival value is reported as -1.
    EXPECT_EQ(report["survival"]["ballSize"], -1);
}

}  // namespace
