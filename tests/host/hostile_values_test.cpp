// Hostile values, one at a time: a data file (or a flag) with one value set to an extreme that
// parses well, and the stage run for a bounded number of frames on the runner. Every case ends
// cleanly: the stage is refused back to the map, or it plays; the runner exits 0 (a sanitizer
// report would not), stays within its memory where the case is about memory, and never hangs.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Puts one extreme value into a scratch copy of a shipped file or onto the command line, starts
// the built runner on it as a child process, and judges what shows outside: exit status, both
// output streams and peak memory. The kCases rows drive one parameterized test; the HostileAssets
// tests reuse its fixture for pictures, particles, flags and a missing file. Files must be in the
// scratch folder before run() is called, because the child reads them from there. Each run()
// overwrites the same two output files, so results are carried back as strings.
enum class End { Refused, Played };

// Both `anchor` and `from` must be found or the test stops before the run, so a row whose shipped
// value has changed fails instead of testing an unedited file.
struct Case {
    const char* name;
    const char* file;    // in assets/data (or assets/ for a picture or a particle)
    const char* anchor;  // the edit is the first `from` after this text
    const char* from;
    // Where the shipped number is not spelled out, `from` ends at the opening quote and `to`
    // closes the new value and opens a dummy attribute for the old one: TwoStar="N" becomes
    // TwoStar="nan" Old="N", which is still well-formed.
    const char* to;
    // Has to be a stage that uses the edited text: the stone row edits scene 6 and runs stage 6,
    // and the Boss.xml rows run stage 9 because boss 1 is there.
    int stage;
    // Some rows pin both sides of a limit: BallSpeed 20 plays and 20.5 is refused, a wave of 2000
    // plays and 2001 is refused. Moving such a limit means changing both rows.
    End end;
    // Adds the peak memory check. The peak is measured for the other rows too, but not judged.
    bool aboutMemory;
};

// The closing quote keeps id="1" from matching id="12". The search for `from` does not stop at the
// scene's end, so the text must occur in that scene or a later one gets edited.
const char* kStage1 = "<Scene id=\"1\" ";
const char* kStage6 = "<Scene id=\"6\" ";
const char* kStage9 = "<Scene id=\"9\" ";
const char* kBoss1 = "<Boss ID=\"1\"";

// The game's stage 9 is a boss stage (boss 1) and stage 6 has stones; stage 1 is a plain one.
const Case kCases[] = {
    {"BallSpeedNan", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"nan\"", 1, End::Refused, false},
    {"BallSpeedInf", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"inf\"", 1, End::Refused, false},
    {"BallSpeedNegative", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"-0.5\"", 1, End::Refused, false},
    {"BallSpeedZero", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"0\"", 1, End::Refused, false},
    {"BallSpeedAtItsBound", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"20\"", 1, End::Played, false},
    {"BallSpeedPastItsBound", "Scene.xml", kStage1, "<BallSpeed value=\"0.4\"", "<BallSpeed value=\"20.5\"", 1, End::Refused, false},
    {"WaveOfTenMillion", "Scene.xml", kStage1, "<ID type=\"0\" num=\"24\"", "<ID type=\"0\" num=\"10000000\"", 1, End::Refused, true},
    {"WaveNearIntMax", "Scene.xml", kStage1, "<ID type=\"0\" num=\"24\"", "<ID type=\"0\" num=\"1627271542\"", 1, End::Refused, true},
    {"WaveAtItsBound", "Scene.xml", kStage1, "<ID type=\"0\" num=\"24\"", "<ID type=\"0\" num=\"2000\"", 1, End::Played, true},
    {"WavePastItsBound", "Scene.xml", kStage1, "<ID type=\"0\" num=\"24\"", "<ID type=\"0\" num=\"2001\"", 1, End::Refused, true},
    {"WaveNegative", "Scene.xml", kStage1, "<ID type=\"0\" num=\"24\"", "<ID type=\"0\" num=\"-5\"", 1, End::Refused, false},
    {"SceneElementProIntMin", "Scene.xml", kStage1, "SceneElementPro=\"100\"", "SceneElementPro=\"-2147483648\"", 1, End::Refused, false},
    {"SceneElementProZero", "Scene.xml", kStage1, "SceneElementPro=\"100\"", "SceneElementPro=\"0\"", 1, End::Played, false},
    {"TwoStarNan", "Scene.xml", kStage1, "TwoStar=\"", "TwoStar=\"nan\" Old=\"", 1, End::Refused, false},
    {"OneStarHuge", "Scene.xml", kStage1, "OneStar=\"", "OneStar=\"1e30\" Old=\"", 1, End::Refused, false},
    {"ThreeStarScoreIntMax", "Scene.xml", kStage1, "ThreeStarScore=\"", "ThreeStarScore=\"2147483647\" Old=\"", 1, End::Refused, false},
    {"BallOutDisConditionIntMax", "Scene.xml", kStage1, "BallOutDisCondition=\"3\"", "BallOutDisCondition=\"2147483647\"", 1, End::Refused, false},
    {"FastSpeedDisIntMin", "Scene.xml", kStage1, "FastSpeedDis=\"10\"", "FastSpeedDis=\"-2147483648\"", 1, End::Refused, false},
    {"RoadZorderIntMax", "Scene.xml", kStage1, "Zorder=\"1\"", "Zorder=\"2147483647\"", 1, End::Refused, false},
    {"InHoleLimitIntMax", "Scene.xml", kStage1, "<InHoleNumLimit value=\"4\"", "<InHoleNumLimit value=\"2147483647\"", 1, End::Refused, false},
    {"RandomAwardTimeInf", "Scene.xml", kStage1, "<RandomAward time=\"25.0\"", "<RandomAward time=\"inf\"", 1, End::Refused, true},
    {"RandomAwardTimeADay", "Scene.xml", kStage1, "<RandomAward time=\"25.0\"", "<RandomAward time=\"86400\"", 1, End::Played, false},
    {"RandomAwardTimeTiny", "Scene.xml", kStage1, "<RandomAward time=\"25.0\"", "<RandomAward time=\"1e-30\"", 1, End::Played, true},
    {"ChestPositionHuge", "Scene.xml", kStage1, "<Item PosX=\"184.0\"", "<Item PosX=\"1e30\"", 1, End::Refused, false},
    {"ChestPositionNan", "Scene.xml", kStage1, "<Item PosX=\"184.0\"", "<Item PosX=\"nan\"", 1, End::Refused, false},
    {"StonePositionInf", "Scene.xml", kStage6, "<Stone PosX=\"", "<Stone PosX=\"inf\" Old=\"", 6, End::Refused, false},
    {"BossScaleNan", "Scene.xml", kStage9, "Scale=\"0.", "Scale=\"nan\" Old=\"0.", 9, End::Refused, false},
    {"BossDeathFramesIntMax", "Boss.xml", kBoss1, "FrameNum=\"8\"", "FrameNum=\"2147483647\"", 9, End::Played, false},
    {"BossHealthIntMax", "Boss.xml", kBoss1, "Health=\"200\"", "Health=\"2147483647\"", 9, End::Played, false},
    {"BallSizeIntMax", "Survival.xml", "<Survival>", "<BallSize value=\"34\"", "<BallSize value=\"2147483647\"", 1, End::Played, false},
    {"BallSizeIntMin", "Survival.xml", "<Survival>", "<BallSize value=\"34\"", "<BallSize value=\"-2147483648\"", 1, End::Played, false},
    {"SurvivalMaxSpeedNan", "Survival.xml", "<Survival>", "<MaxSpeed value=\"1.6\"", "<MaxSpeed value=\"nan\"", 1, End::Played, false},
    {"SkillTimeInf", "Skill.xml", "<Lv", "<TimeLast value=\"", "<TimeLast value=\"inf\" Old=\"", 1, End::Played, false},
    {"BallFramesIntMax", "Balls.xml", "<Ball ", "<FrameCount value=\"", "<FrameCount value=\"2147483647\" Old=\"", 1, End::Played, false},
    {"BallFrameTimeNan", "Balls.xml", "<Ball ", "<FrameInternal value=\"", "<FrameInternal value=\"nan\" Old=\"", 1, End::Played, false},
    {"SceneFileEndsInsideUtf8", "Scene.xml", "", "<?xml", "<Scenes>\xf3<!--", 1, End::Refused, false},
};

// HostileAssets derives from this and uses TEST_F, where no parameter is set, so GetParam()
// belongs in the TEST_P body and not in run() or another shared member.
class HostileValues : public ::testing::TestWithParam<Case> {
protected:
    struct Run {
        // Stays -1 when the shell did not exit normally. A runner killed by a signal may instead
        // come back through the shell as 128 plus the signal number, 139 for signal 11. Neither
        // equals the 0, 1 or 2 the tests expect.
        int status = -1;
        std::string out, err;
        long peakKb = 0;
    };

    Run run(const std::string& args) {
        // The arguments go to the shell as they are, so callers quote their own paths. std::system
        // gives back only a status, hence the redirection of both streams into scratch files; the
        // dummy audio driver removes the need for a sound device.
        const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(MC_RUNNER) + "' " + args + " >'" +
                                scratch_.file("out") + "' 2>'" + scratch_.file("err") + "'";
        Run r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = scratch_.read("out");
        r.err = scratch_.read("err");
        struct rusage use {};
        // RUSAGE_CHILDREN reports the largest child waited for so far, in kilobytes on Linux, not
        // the latest one. After a run that peaked at 300000, one that needs 100000 still reads
        // 300000, so an exceeded limit may stem from an earlier run in the same process.
        getrusage(RUSAGE_CHILDREN, &use);
        r.peakKb = use.ru_maxrss;
        return r;
    }

    testsupport::ScratchDir scratch_;
};

// A sanitizer build keeps freed memory in quarantine and shadow pages beside it.
#if defined(__SANITIZE_ADDRESS__)
const long kPeakLimitKb = 3L << 20;
#else
// 1L << 20 kilobytes is 1048576 KB, or 1 GiB; the sanitizer limit above is three times that.
const long kPeakLimitKb = 1L << 20;
#endif

TEST_P(HostileValues, EndsRefusedOrPlayed) {
    const Case& c = GetParam();
    const std::string src = std::string(MC_SOURCE_DIR) + "/assets/data/" + c.file;
    std::string text = testsupport::ReadFile(src);
    ASSERT_FALSE(text.empty()) << src;
    // An empty anchor is found at position 0, so that row edits the first match in the whole file.
    const size_t at = text.find(c.anchor);
    ASSERT_NE(at, std::string::npos) << c.anchor;
    const size_t edit = text.find(c.from, at);
    ASSERT_NE(edit, std::string::npos) << c.from;
    text.replace(edit, std::string(c.from).size(), c.to);
    // The edited file gets a folder of its own, which keeps the out and err files of run() outside
    // the directory given to --data.
    fs::create_directory(scratch_.file("data"));
    scratch_.write(std::string("data/") + c.file, text);

    Run r = run("--headless --data '" + scratch_.file("data") + "' --stage " + std::to_string(c.stage) +
                " --seed 1 --autoplay --frames 1200 --dump end");
    if (c.end == End::Refused) {
        // The runner's --stage cannot enter a refused stage: it says why and exits 1, having run nothing.
        EXPECT_EQ(r.status, 1) << r.err;
        // A sanitizer report can also end in status 1, so the message is what proves a refusal.
        EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
        // With --dump end a run that got as far as playing would have printed a state line.
        EXPECT_TRUE(r.out.empty()) << r.out;
    } else {
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> states = testsupport::JsonLines(r.out);
        ASSERT_EQ(states.size(), 1u) << r.out;
        // Exit 0 alone would also fit a run that ended on another screen, so the scene, the full
        // frame count and a non-null stage are checked together.
        EXPECT_EQ(states[0]["scene"], "HelloWorld") << r.err;
        EXPECT_EQ(states[0]["frame"], 1200);
        EXPECT_NE(states[0]["stage"], nullptr);
    }
    if (c.aboutMemory) {
        EXPECT_LT(r.peakKb, kPeakLimitKb) << "peak resident memory " << r.peakKb << " KB";
    }
}

// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(OneValueEach, HostileValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Engine assets and the command line, one hostile value each.
class HostileAssets : public HostileValues {};

TEST_F(HostileAssets, ParticleLimitOfTwoBillionIsClampedAndNamedOnce) {
    // Fireworks2 marks a full star bar: every stage with a score shows it.
    std::string plist = testsupport::ReadFile(std::string(MC_SOURCE_DIR) + "/assets/Fireworks2.plist");
    const size_t key = plist.find("<key>maxParticles</key>");
    ASSERT_NE(key, std::string::npos);
    const size_t open = plist.find("<integer>", key), close = plist.find("</integer>", key);
    // Replaces from the opening tag up to, but not including, the closing tag, so the old digits
    // go and </integer> stays in place.
    plist.replace(open, close - open, "<integer>2000000000");
    scratch_.write("Fireworks2.plist", plist);
    Run r = run("--headless --data '" + scratch_.path() + "' --stage 2 --seed 1 --autoplay --frames 3000 --dump end");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_LT(r.peakKb, kPeakLimitKb);
    const size_t named = r.err.find("particle limit clamped");
    // The message may be absent, since it depends on the effect being shown; what fails is a
    // second copy of it.
    if (named != std::string::npos) {
        EXPECT_EQ(r.err.find("particle limit clamped", named + 1), std::string::npos);
    }
}

TEST_F(HostileAssets, PictureHeaderOfTenBillionPixelsIsNotDecoded) {
    // A PNG header that claims 100000 x 100000 in place of the stage's background.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 33);
    // The string is built with an explicit length of 33 because it holds zero bytes that would
    // otherwise cut it short: 8 for the signature and 25 for the IHDR chunk (4 length, 4 type, 13
    // data, 4 checksum).
    scratch_.write("StageBg_1.png", png);
    Run r = run("--headless --data '" + scratch_.path() + "' --stage 1 --seed 1 --frames 120 --dump end "
                "--screenshot 60:'" + scratch_.file("shot.png") + "'");
    // A stage without its background is not entered; the picture is named.
    EXPECT_EQ(r.status, 1) << r.err;
    // At 4 bytes a pixel the claimed picture would take 40 GB, far beyond either limit, so staying
    // under shows that no buffer of that size was filled.
    EXPECT_LT(r.peakKb, kPeakLimitKb);
    EXPECT_NE(r.err.find("unreadable picture \"StageBg_1.png\""), std::string::npos) << r.err;
    // The same header as a decoration of the main menu: the game goes on without it.
    scratch_.write("Deco_1_2.png", png);
    Run menu = run("--headless --data '" + scratch_.path() + "' --seed 1 --frames 300 --dump end");
    EXPECT_EQ(menu.status, 0) << menu.err;
    EXPECT_LT(menu.peakKb, kPeakLimitKb);
}

TEST_F(HostileAssets, CommandLineValuesPastTheirRangesExitTwo) {
    // The largest signed 64-bit number: the frame after it, where a tap puts its release, cannot
    // be represented.
    scratch_.write("far.txt", "9223372036854775807 tap 400 240\n");
    // Fits a 32-bit int itself, but the release of the tap would fall on 2147483648, one past the
    // largest.
    scratch_.write("edge.txt", "2147483647 tap 400 240\n");
    fs::create_directory(scratch_.file("folder"));
    // Several values are chosen to expose narrowing: 4294967296 is 2^32 and 1099511627776 is 2^40,
    // and both would turn into 0 if cut to 32 bits, while 2147483648 is one past the largest int.
    const std::string bad[] = {
        "--headless --input '" + scratch_.file("far.txt") + "'",
        "--headless --input '" + scratch_.file("edge.txt") + "'",
        "--headless --input '" + scratch_.file("folder") + "'",
        "--headless --time 1e300",
        "--headless --time 4294967296",
        "--headless --set Coin=1099511627776",
        "--headless --set Star1=2147483648",
    };
    for (const std::string& args : bad) {
        // The short frame count ends the run quickly should a bad value be accepted.
        Run r = run(args + " --frames 5");
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    const std::string good[] = {"--headless --time 2147483647", "--headless --set Star1=-2147483648",
                                "--headless --set Coin=-2147483648", "--headless --set Diamand=2147483647"};
    // The outermost values that must still be accepted. Each is carried through 600 frames of
    // play, so arithmetic on it is exercised as well as its parsing.
    for (const std::string& args : good) {
        Run r = run(args + " --stage 1 --seed 1 --autoplay --frames 600 --dump end");
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    }
}

// With one data file missing the game starts, but no stage does, and nothing reaches the store.
TEST_F(HostileAssets, MissingDataFileStartsTheGameButNoStage) {
    fs::create_directory(scratch_.file("data"));
    for (const auto& entry : fs::directory_iterator(std::string(MC_SOURCE_DIR) + "/assets/data"))
        if (entry.path().filename() != "Guns.xml") fs::copy(entry.path(), scratch_.file("data"));
    const std::string base = "--headless --only-data --data '" + scratch_.file("data") + "' --data '" +
                             std::string(MC_SOURCE_DIR) + "/assets' --store '" + scratch_.file("progress.db") +
                             "' --seed 1 --time 1700000000";
    Run played = run(base + " --autoplay --frames 20000 --dump end");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("Guns.xml"), std::string::npos) << played.err;
    std::vector<nlohmann::json> states = testsupport::JsonLines(played.out);
    // back() on an empty vector is undefined, so the test stops here if nothing was printed.
    ASSERT_FALSE(states.empty());
    const nlohmann::json& status = states.back()["status"];
    // After 20000 frames of autoplay the progress is still at stage 1 with 80 coins, which shows
    // that no stage was won or paid out.
    EXPECT_EQ(status["reachStage"], 1);
    EXPECT_EQ(status["coins"], 80);
    Run direct = run(base + " --stage 1 --frames 60 --dump end");
    EXPECT_EQ(direct.status, 1) << direct.err;
    EXPECT_NE(direct.err.find("the game data is damaged (\"Guns.xml\" did not load)"), std::string::npos)
        << direct.err;
}

}  // namespace
