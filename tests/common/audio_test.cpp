// The player's switches in front of the sound player.
#include <gtest/gtest.h>

#include "common/CAudioMgr.h"
#include "engine/Sound.h"
#include "progress/CGameStatusMgr.h"

namespace {

// Checks which CAudioMgr calls the player's sound and music settings hold back. The settings live
// in CGameStatusMgr, and what gets through shows up in SoundService's event list, which Ops turns
// into strings to compare. These are singletons, so SetUp clears the events and resets the
// settings before a test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        mc::SoundService::instance().start(false);
        mc::SoundService::instance().clearEvents();
        CGameStatusMgr::instance().Reset();
    }
    void TearDown() override { CGameStatusMgr::instance().Reset(); }
    // Op and name are joined by a space, so an event without a name ends in one, as in "stopMusic
    // ".
    static std::vector<std::string> Ops() {
        std::vector<std::string> ops;
        for (const auto& e : mc::SoundService::instance().events()) ops.push_back(e.op + " " + e.name);
        return ops;
    }
};

TEST_F(AudioTest, SoundSwitchGatesEffects) {
    // Status 1 means off and 0 means on, the reverse of a usual flag.
    CGameStatusMgr::instance().setSoundStatus(1);
    CAudioMgr::instance().PlayEffect("button_click.mp3");
    EXPECT_TRUE(Ops().empty());
    CGameStatusMgr::instance().setSoundStatus(0);
    CAudioMgr::instance().PlayEffect("button_click.mp3");
    EXPECT_EQ(Ops(), (std::vector<std::string>{"playEffect button_click.mp3"}));
}

TEST_F(AudioTest, MusicSwitchGatesOnlyTheStart) {
    CAudioMgr::instance().PlayBgMusic("bg_main.mp3", true);
    ASSERT_EQ(mc::SoundService::instance().events().size(), 1u);
    // The flag carries the second argument of PlayBgMusic.
    EXPECT_TRUE(mc::SoundService::instance().events()[0].flag);
    CGameStatusMgr::instance().setMusicStatus(1);
    CAudioMgr::instance().PlayBgMusic("bg_game.mp3", false);
    // Music already playing keeps playing: the switch itself stops nothing.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"playMusic bg_main.mp3"}));
}

TEST_F(AudioTest, StopsAreNotGated) {
    CGameStatusMgr::instance().setMusicStatus(1);
    CGameStatusMgr::instance().setSoundStatus(1);
    CAudioMgr::instance().StopAllEffect();
    CAudioMgr::instance().StopCurrentBgMusic(true);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"stopAllEffects ", "stopMusic "}));
    EXPECT_TRUE(mc::SoundService::instance().events()[1].flag);
}

}  // namespace
