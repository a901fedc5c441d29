#pragma once
// Scene-level tests of the menus: the director with the null renderer and silent sound, the
// game's data and assets, a new player's status from an empty in-memory store, a fixed clock and seed,
// and a plug-in that records every message and answers the sign-in question as told.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "bridge/CJniCALLMgr.h"
#include "bridge/PluginBackend.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/TestScene.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"

namespace menutest {

// (call, code, a, b) with call 'a' for ads and 'g' for the games service.
using PluginCall = std::tuple<char, int, int, int>;

class RecordingPlugin : public PluginBackend {
public:
    int SendAdsEvent(int code, int a, int b) override {
        calls.emplace_back('a', code, a, b);
        return 0;
    }
    int SendGooglePlayEvent(int code, int a, int b) override {
        calls.emplace_back('g', code, a, b);
        return code == 3 ? signInAnswer : 0;
    }
    int count(const PluginCall& c) const {
        int n = 0;
        for (const PluginCall& x : calls) n += x == c;
        return n;
    }
    std::vector<PluginCall> calls;
    int signInAnswer = 1;
};

class MenuTest : public mctest::EngineTest {
protected:
    void SetUp() override {
        mctest::EngineTest::SetUp();
        savedPaths_ = mc::FileUtils::instance().getSearchPaths();
        mc::UserDefault::instance().open(":memory:");
        mc::Clock::instance().useSimulated(1797940800);
        mc::Clock::instance().setFixedSeed(1);
        CJniCALLMgr::instance().SetBackend(&plugin);
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        mc::FileUtils::instance().setSearchPaths({assets, assets + "/data"});
        CConfigFileMgr::instance().ClearAll();
        CConfigFileMgr::instance().LoadConfigFiles();
        CGameStatusMgr::instance().Reset();
        CUserDataMgr::instance().LoadData();  // a new player: the empty store's defaults
    }
    void TearDown() override {
        mctest::EngineTest::TearDown();
        CJniCALLMgr::instance().SetBackend(nullptr);
        CConfigFileMgr::instance().ClearAll();
        CGameStatusMgr::instance().Reset();
        mc::Clock::instance().clearFixedSeed();
        mc::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // A tap on the centre of a node, in world points.
    void tapNode(const mc::Node* node) {
        const mc::Size s = node->getContentSize();
        tap(node->convertToWorldSpace(mc::Vec2(s.width / 2.f, s.height / 2.f)));
    }
    // The sound events with this operation, in order.
    static std::vector<std::string> sounds(const std::string& op) {
        std::vector<std::string> names;
        for (const mc::SoundEvent& e : mc::SoundService::instance().events()) {
            if (e.op == op) names.push_back(e.name);
        }
        return names;
    }

    RecordingPlugin plugin;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace menutest
