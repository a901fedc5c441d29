// Sound requests: what the silent back end records, missing files, and the SDL_mixer back end
// on the dummy audio driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Sound.h"
#include "engine/SoundMixer.h"
#include "support/ScratchDir.h"

using mc::SoundEvent;
using mc::SoundService;

namespace {

// A mono 8 kHz WAV of silence (0.1 s unless told): the mixer decodes it without any codec library.
std::string silentWav(uint32_t samples = 800) {
    // Sixteen-bit mono takes 2 bytes a sample, so 800 samples give 1600 data bytes and last 800 /
    // 8000 = 0.1 s.
    const uint32_t rate = 8000;
    std::string w;
    // WAV numbers are little-endian: the low byte goes first, so 8000 (0x1F40) is written as 40 1F
    // 00 00 whatever the host's byte order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { w.push_back(char(v & 0xff)); w.push_back(char(v >> 8)); };
    // The RIFF size leaves out its own 8 bytes of tag and length: the header is 44 bytes, hence 36
    // plus the data. For 800 samples that is 1636 in a file of 1644 bytes.
    w += "RIFF"; u32(36 + samples * 2); w += "WAVE";
    // A 16-byte format block: PCM, one channel, the sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    w += "fmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    w += "data"; u32(samples * 2); w.append(samples * 2, '\0');
    return w;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before a test asks for it.
        std::ofstream(dir_ + "/click.wav", std::ios::binary) << silentWav();
        std::ofstream(dir_ + "/tune.wav", std::ios::binary) << silentWav();
        // This file exists but cannot be decoded, which takes a different path from a name that is
        // not found at all.
        std::ofstream(dir_ + "/broken.mp3", std::ios::binary) << "not a sound at all";
        // The search paths belong to a shared instance, so they are kept here and put back in
        // TearDown; otherwise later tests would look in this scratch directory.
        saved_ = mc::FileUtils::instance().getSearchPaths();
        mc::FileUtils::instance().setSearchPaths({dir_});
    }
    void TearDown() override {
        // The service is shared too. Going back to the silent back end, then clearing the record,
        // also covers a test that skipped or failed halfway.
        SoundService::instance().start(false);
        SoundService::instance().clearEvents();
        mc::FileUtils::instance().setSearchPaths(saved_);
    }
    // Flattens the record to "op:name" strings. A request without a name keeps its colon, as in
    // "pauseMusic:".
    static std::vector<std::string> ops() {
        std::vector<std::string> out;
        for (const SoundEvent& e : SoundService::instance().events()) out.push_back(e.op + ":" + e.name);
        return out;
    }
    testsupport::ScratchDir scratch_;
    std::string dir_;
    std::vector<std::string> saved_;
};

TEST_F(SoundTest, SilentBackendRecordsEveryRequestInOrder) {
    SoundService& s = SoundService::instance();
    s.start(false);
    // Cleared after start, so the record holds just the requests made below, whatever was there
    // before.
    s.clearEvents();
    EXPECT_FALSE(s.isAudible());
    s.preloadEffect("click.wav");
    s.playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(s.isBackgroundMusicPlaying());
    EXPECT_EQ(s.currentMusic(), "tune.wav");
    s.pauseBackgroundMusic();
    EXPECT_FALSE(s.isBackgroundMusicPlaying());
    s.resumeBackgroundMusic();
    EXPECT_TRUE(s.isBackgroundMusicPlaying());
    s.playEffect("click.wav");
    s.stopAllEffects();
    s.stopBackgroundMusic(true);
    EXPECT_FALSE(s.isBackgroundMusicPlaying());
    s.end();

    // The queries between the requests, such as isBackgroundMusicPlaying, leave no entry.
    const std::vector<std::string> expected = {"preloadEffect:click.wav", "playMusic:tune.wav", "pauseMusic:",
                                               "resumeMusic:",            "playEffect:click.wav", "stopAllEffects:",
                                               "stopMusic:",              "shutdown:"};
    EXPECT_EQ(ops(), expected);
    EXPECT_TRUE(s.events()[1].flag);  // loop
    EXPECT_TRUE(s.events()[6].flag);  // release
}

TEST_F(SoundTest, TheRecordKeepsTheLatestRequestsOnly) {
    SoundService& s = SoundService::instance();
    s.start(false);
    s.clearEvents();
    for (size_t i = 0; i < SoundService::kMaxEvents + 10; ++i) s.stopAllEffects();
    s.playEffect("click.wav");
    EXPECT_LE(s.events().size(), SoundService::kMaxEvents);
    // The lower bound lets the service drop old entries in a block instead of one at a time, as
    // long as at least half the limit is left.
    EXPECT_GE(s.events().size(), SoundService::kMaxEvents / 2);
    EXPECT_EQ(s.events().back().name, "click.wav");
    s.clearEvents();
}

TEST_F(SoundTest, MissingFileIsLoggedOnceAndStillRecorded) {
    SoundService& s = SoundService::instance();
    s.start(false);
    s.clearEvents();
    testing::internal::CaptureStderr();
    s.playEffect("gone.mp3");
    s.playEffect("gone.mp3");
    // Preloading shares the once-only report with playing: three requests for this name give one
    // message.
    s.preloadEffect("gone.mp3");
    s.playBackgroundMusic("gone_tune.mp3", false);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ops().size(), 4u);
    size_t first = err.find("gone.mp3");
    ASSERT_NE(first, std::string::npos) << err;
    // Searching on from just past the first hit proves there is no second. The name
    // "gone_tune.mp3" does not contain "gone.mp3", so its own message cannot upset this check.
    EXPECT_EQ(err.find("gone.mp3", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("gone_tune.mp3"), std::string::npos) << err;
    EXPECT_FALSE(s.isBackgroundMusicPlaying());  // nothing was there to play
}

// SDL_AUDIODRIVER=dummy (set by the test run) gives a device that plays into nothing.
TEST_F(SoundTest, MixerBackendPlaysAndSurvivesBrokenFiles) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SoundService& s = SoundService::instance();
    testing::internal::CaptureStderr();
    // Start may fail to get a device, so isAudible decides whether to go on, and the captured
    // output explains the skip.
    s.start(true);
    std::string startErr = testing::internal::GetCapturedStderr();
    if (!s.isAudible()) GTEST_SKIP() << "no audio device even on the dummy driver: " << startErr;
    s.clearEvents();
    s.preloadEffect("click.wav");
    for (int i = 0; i < 40; ++i) s.playEffect("click.wav");  // more than there are channels
    s.playBackgroundMusic("tune.wav", true);
    s.pauseBackgroundMusic();
    EXPECT_FALSE(s.isBackgroundMusicPlaying());
    s.resumeBackgroundMusic();
    testing::internal::CaptureStderr();
    s.playEffect("broken.mp3");
    s.playEffect("broken.mp3");
    std::string err = testing::internal::GetCapturedStderr();
    s.stopAllEffects();
    s.stopBackgroundMusic(true);
    s.end();
    // 1 preload, 40 plays, 3 music requests, 2 broken plays, then 2 stops and the end make 49:
    // requests are recorded even when there is no free channel or the file does not decode.
    EXPECT_EQ(s.events().size(), 49u);
    size_t first = err.find("broken.mp3");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("broken.mp3", first + 1), std::string::npos) << err;
}

// Decoded sound stays within the budget, the effects played longest ago going first, except
// those still sounding; an effect that went decodes again when played.
TEST_F(SoundTest, MixerKeepsDecodedEffectsWithinItsBudgetSparingTheOnesSounding) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SoundService::instance().start(false);  // the device is this test's own
    mc::SoundMixer m;
    if (!m.open()) GTEST_SKIP() << "no audio device even on the dummy driver";
    // Long enough to be sounding still when the test is done with them.
    std::ofstream(dir_ + "/long.wav", std::ios::binary) << silentWav(8000 * 6);
    // Sixteen files of 4 s, e0 to e15. The loop below reaches e13 at most, so e15 is still
    // undecoded when it is needed later.
    for (int i = 0; i < 16; ++i) std::ofstream(dir_ + "/e" + std::to_string(i) + ".wav", std::ios::binary) << silentWav(8000 * 4);
    // The mixer is used directly here, so it gets full paths instead of names to be looked up in
    // the search paths.
    const auto path = [&](const std::string& name) { return dir_ + "/" + name + ".wav"; };

    m.playEffect(path("long"));
    // Counts the effects started, "long" included. The loop's first pass plays e0 and makes this
    // 2, so the last one played is always e(sounding - 2).
    int sounding = 1;
    while (m.decodedBytes() <= mc::SoundMixer::kDecodedBudget && sounding < 15) m.playEffect(path("e" + std::to_string(sounding++ - 1)));
    // Without going over the budget, the checks below would pass without anything having been
    // dropped.
    ASSERT_GT(m.decodedBytes(), mc::SoundMixer::kDecodedBudget) << "the effects are too small to test the budget";
    EXPECT_EQ(m.decodedEffects(), size_t(sounding)) << "nothing sounding is taken away";

    // Once stopped, the effects lose their protection, and the next play can bring the total back
    // within the budget.
    m.stopAllEffects();
    m.playEffect(path("e15"));
    EXPECT_LE(m.decodedBytes(), mc::SoundMixer::kDecodedBudget);
    EXPECT_FALSE(m.isDecoded(path("long"))) << "played longest ago";
    EXPECT_TRUE(m.isDecoded(path("e15")));
    // With sounding at 5, for example, the order was long, e0, e1, e2, e3, then e15, so this looks
    // for e3.
    EXPECT_TRUE(m.isDecoded(path("e" + std::to_string(sounding - 2)))) << "played last but one";

    m.stopAllEffects();
    // "long" was dropped above, so this play has to decode it anew, and room must be made for it
    // within the same budget.
    m.playEffect(path("long"));
    EXPECT_TRUE(m.isDecoded(path("long")));
    EXPECT_LE(m.decodedBytes(), mc::SoundMixer::kDecodedBudget);
    m.shutdown();
    EXPECT_EQ(m.decodedBytes(), 0u);
}

}  // namespace
