/*
 * Gives progress tests a known starting state for singletons that outlive each test. SetUp resets
 * them and routes plug-in calls into a recorder; a test then picks its data with UseGameData,
 * fills and loads the store with Load, and acts through Status. TearDown detaches the recorder and
 * puts back the search paths. To imitate a restart, a test calls Status().Reset() and then Load()
 * again, since the store keeps its values between the two.
 */
#pragma once
// A fresh in-memory store, a fixed clock and a recording plug-in for every progress test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bridge/CJniCALLMgr.h"
#include "bridge/PluginBackend.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"

namespace progresstest {

// 2026-12-22 12:00:00 UTC.
const int kNow = 1797940800;

struct PluginCall {
    bool games = false;
    int code = 0, a = 0, b = 0;
    bool operator==(const PluginCall& o) const {
        return games == o.games && code == o.code && a == o.a && b == o.b;
    }
};

// Both channels share one list, so the order between ads and games calls is kept; gamesResult lets
// a test choose the answer to games calls.
class RecordingPlugin : public PluginBackend {
public:
    int SendAdsEvent(int code, int a, int b) override {
        calls.push_back({false, code, a, b});
        return 0;
    }
    int SendGooglePlayEvent(int code, int a, int b) override {
        calls.push_back({true, code, a, b});
        return gamesResult;
    }
    std::vector<PluginCall> calls;
    int gamesResult = 0;
};

// Lives beside PluginCall so that GoogleTest finds it by argument lookup and prints readable calls
// on failure.
inline std::ostream& operator<<(std::ostream& os, const PluginCall& c) {
    return os << (c.games ? "games(" : "ads(") << c.code << "," << c.a << "," << c.b << ")";
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = mc::FileUtils::instance().getSearchPaths();
        mc::UserDefault::instance().open(":memory:");
        mc::Clock::instance().useSimulated(kNow);
        mc::Clock::instance().setFixedSeed(1);
        CConfigFileMgr::instance().ClearAll();
        Status().Reset();
        CJniCALLMgr::instance().SetBackend(&plugin);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the singleton must let go of its pointer
        // before the fixture is destroyed.
        CJniCALLMgr::instance().SetBackend(nullptr);
        CConfigFileMgr::instance().ClearAll();
        Status().Reset();
        mc::Clock::instance().clearFixedSeed();
        mc::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    static CGameStatusMgr& Status() { return CGameStatusMgr::instance(); }
    static void Put(const std::string& key, int v) { mc::UserDefault::instance().setIntegerForKey(key.c_str(), v); }
    // The unusual default keeps a key that was never written apart from a stored 0.
    static int Stored(const std::string& key, int absent = -999) {
        return mc::UserDefault::instance().getIntegerForKey(key.c_str(), absent);
    }
    // Fills the store, then loads it as the start does.
    void Load(const std::map<std::string, int>& store = {}) {
        for (const auto& kv : store) Put(kv.first, kv.second);
        CUserDataMgr::instance().LoadData();
        // Drops whatever loading sent, leaving only the calls the test itself causes.
        plugin.calls.clear();
    }
    // The good data fixtures for the rules that consult the data (guns, task groups).
    static void UseGameData(int (CConfigFileMgr::*load)()) {
        mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/good"});
        ASSERT_EQ((CConfigFileMgr::instance().*load)(), 1);
    }

    RecordingPlugin plugin;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace progresstest
