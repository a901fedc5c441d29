// The desktop plug-in: answers, sign-in state and the --plugin-log lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bridge/CJniCALLMgr.h"
#include "bridge/DesktopPlugin.h"
#include "engine/Director.h"
#include "support/ScratchDir.h"

namespace {

// Drives the desktop plug-in, mostly through CJniCALLMgr, and checks both the numbers returned and
// the JSON lines logged. DesktopPluginConfigure sets the log path and the sign-in answer on shared
// state, so a test that depends on either calls it before sending. RawLines gives the log as
// written and ReadLines parses it. The last test talks to the plug-in directly and watches which
// codes reach the board opener.
std::vector<std::string> RawLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : RawLines(path)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class DesktopPluginTest : public ::testing::Test {
protected:
    void SetUp() override { log_ = scratch_.file("plugin.jsonl"); }
    // An empty path turns logging off, so later tests do not write into this test's scratch
    // folder.
    void TearDown() override { DesktopPluginConfigure("", 1); }
    testsupport::ScratchDir scratch_;
    std::string log_;
};

TEST_F(DesktopPluginTest, IsTheBackendWithoutAJavaVm) {
    EXPECT_EQ(CJniCALLMgr::instance().GetBackend(), &DesktopPlugin::instance());
}

TEST_F(DesktopPluginTest, AnswersAndLogsEveryMessage) {
    DesktopPluginConfigure(log_, 0);
    CJniCALLMgr& mgr = CJniCALLMgr::instance();
    EXPECT_EQ(mgr.SendAdsEvent(13, 54, 0), 0);
    EXPECT_EQ(mgr.SendGooglePlayEvent(3, 0, 0), 0);
    EXPECT_EQ(mgr.SendGooglePlayEvent(1, 54, 0), 0);
    EXPECT_EQ(mgr.SendGooglePlayEvent(1, 4321, 1), 0);
    EXPECT_EQ(mgr.SendGooglePlayEvent(7, 0, 0), 0);
    const auto lines = ReadLines(log_);
    ASSERT_EQ(lines.size(), 5u);
    // Read after the calls, the frame count matches the log only because no frame passes within
    // this test.
    const unsigned long frame = mc::Director::instance().getTotalFrames();
    // Compared as text, since parsing would hide the key order and spacing.
    EXPECT_EQ(RawLines(log_)[0], "{\"frame\":" + std::to_string(frame) +
                                     ",\"call\":\"ads\",\"code\":13,\"a\":54,\"b\":0,\"result\":0}");
    EXPECT_EQ(lines[1]["call"], "games");
    EXPECT_EQ(lines[1]["code"], 3);
    EXPECT_EQ(lines[1]["result"], 0);
    EXPECT_EQ(lines[3]["a"], 4321);  // submitted scores are logged with their board
    EXPECT_EQ(lines[3]["b"], 1);
}

TEST_F(DesktopPluginTest, SignInStateAnswersMessageThreeOnly) {
    const int states[] = {1, 0};
    for (int signedIn : states) {
        DesktopPluginConfigure(log_, signedIn);
        EXPECT_EQ(CJniCALLMgr::instance().SendGooglePlayEvent(3, 0, 0), signedIn);
        EXPECT_EQ(CJniCALLMgr::instance().SendGooglePlayEvent(1, 10, 0), 0);
        // Code 3 on the ads channel is a different message and answers 0 even when signed in.
        EXPECT_EQ(CJniCALLMgr::instance().SendAdsEvent(3, 0, 0), 0);
    }
}

TEST_F(DesktopPluginTest, NoLogWithoutAPath) {
    DesktopPluginConfigure("", 1);
    EXPECT_EQ(CJniCALLMgr::instance().SendAdsEvent(0, 1, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(log_));
}

TEST_F(DesktopPluginTest, ReconfiguringStartsTheLogAgain) {
    DesktopPluginConfigure(log_, 1);
    CJniCALLMgr::instance().SendAdsEvent(1, 1, 0);
    DesktopPluginConfigure(log_, 1);
    CJniCALLMgr::instance().SendAdsEvent(2, 0, 0);
    const auto lines = ReadLines(log_);
    // Two messages were sent, but the second configure emptied the file, so only code 2 is left.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["code"], 2);
}

}  // namespace

TEST(DesktopPluginBoards, BackOnTheMenuAndFeedbackReachTheWindowsBoards) {
    std::vector<int> opened;
    DesktopPlugin::instance().SetBoardOpener([&](int code) { opened.push_back(code); });
    for (int code : {0, 1, 2, 12, 18, 21}) DesktopPlugin::instance().SendAdsEvent(code, 0, 0);
    // The opener holds a reference to the local vector, so it must be removed before the test
    // ends. The message sent after that must add nothing to the list.
    DesktopPlugin::instance().SetBoardOpener(nullptr);
    DesktopPlugin::instance().SendAdsEvent(2, 0, 0);
    EXPECT_EQ(opened, (std::vector<int>{2, 18}));
}
