// The runner's command line and scripted input, parsed directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/InputScript.h"
#include "host/Options.h"

namespace {

// Calls ParseOptions and InputScript directly on literal arguments and script text, so no runner
// is started and no script file is read. Success is a true return with the result in the object
// passed or called; failure is a false return, with the reason in the error string for scripts.
// The script tests then ask for events frame by frame, which shows how lines are ordered and how a
// tap is split in two.
bool parse(std::vector<std::string> args, Options& o, std::string& error) {
    // The parser takes main's arguments, so the program name has to fill slot 0. This must come
    // before the pointers are collected, because inserting moves the strings.
    args.insert(args.begin(), "marblechain");
    std::vector<char*> argv;
    // The pointers refer into `args`, which is a by-value copy and so stays alive for the whole
    // call. No null pointer ends the array; the count alone bounds it.
    for (std::string& a : args) argv.push_back(&a[0]);
    return ParseOptions(int(argv.size()), argv.data(), o, error);
}

// Covers both spellings, `--data a` and `--data=b`, and shows that repeated --data, --set and
// --screenshot flags add up in the order given.
TEST(OptionsTest, EveryFlagLandsInItsField) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--data", "a", "--data=b", "--only-data", "--store", "s.db", "--set", "Coin=5",
                       "--set", "Diamand=-2", "--seed", "9", "--time", "1700000000.5", "--fps", "30", "--frames", "90",
                       "--stage", "18", "--input", "in.txt", "--autoplay", "--until", "lost", "--dump", "1,every:30,end",
                       "--plugin-log", "p.jsonl", "--signed-in", "0", "--screenshot", "5:a.png", "--screenshot", "7:b.png"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDirs, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(o.onlyData);
    EXPECT_EQ(o.store, "s.db");
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1], (std::pair<std::string, int>("Diamand", -2)));
    EXPECT_EQ(o.seed, 9);
    EXPECT_DOUBLE_EQ(o.time, 1700000000.5);
    EXPECT_DOUBLE_EQ(o.fps, 30.0);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.stage, 18);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.until, UntilResult::Lost);
    EXPECT_TRUE(o.dump.atEnd);
    EXPECT_EQ(o.dump.every, 30);
    EXPECT_EQ(o.pluginLog, "p.jsonl");
    EXPECT_EQ(o.signedIn, 0);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 7);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
}

TEST(OptionsTest, AutoplaySkillImpliesAutoplayAndDefaultsToExpert) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--autoplay"}, o, error)) << error;
    EXPECT_EQ(o.autoplaySkill, AutoplaySkill::Expert);
    EXPECT_FALSE(o.noRevive);
    ASSERT_TRUE(parse({"--headless", "--autoplay-skill=casual", "--no-revive"}, o, error)) << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplaySkill, AutoplaySkill::Casual);
    EXPECT_TRUE(o.noRevive);
    ASSERT_TRUE(parse({"--headless", "--autoplay-skill", "novice"}, o, error)) << error;
    EXPECT_EQ(o.autoplaySkill, AutoplaySkill::Novice);
    // Skill names are matched by case: "Expert" is refused although expert is a valid skill.
    EXPECT_FALSE(parse({"--headless", "--autoplay-skill", "Expert"}, o, error));
}

// wants() answers for numbered frames only. With "7,every:5" it accepts 5 and 10 as multiples and
// 7 from the list; with "end" alone it accepts none of those tried, since the last frame is kept
// in atEnd.
TEST(OptionsTest, DumpListChoosesFrames) {
    struct Case {
        const char* list;
        std::vector<long> wanted, unwanted;
    };
    const Case cases[] = {
        {"1,60,120", {1, 60, 120}, {2, 59, 121}},
        {"every:30", {30, 60, 90}, {1, 29, 31}},
        {"end", {}, {1, 600}},
        {"7,every:5", {5, 7, 10}, {6, 8}},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(parse({"--headless", "--dump", c.list}, o, error)) << c.list << ": " << error;
        for (long f : c.wanted) EXPECT_TRUE(o.dump.wants(f)) << c.list << " frame " << f;
        for (long f : c.unwanted) EXPECT_FALSE(o.dump.wants(f)) << c.list << " frame " << f;
    }
}

TEST(InputScriptTest, TapIsAPressAndAReleaseOnTheNextFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# aim, then shoot\n"
                             "12 back\n"
                             "10 tap 100 200   # shoot\n"
                             "\n"
                             "11 move 5.5 6\n"
                             "10 down 1 2\n",
                             "script", error))
        << error;
    // The lines are out of frame order on purpose. The tap on frame 10 yields a press there and a
    // release on 11, ahead of the move because its line comes first.
    std::vector<InputEvent> at10 = script.eventsAt(10), at11 = script.eventsAt(11), at12 = script.eventsAt(12);
    ASSERT_EQ(at10.size(), 2u);
    EXPECT_EQ(at10[0].kind, InputEvent::Down);
    EXPECT_FLOAT_EQ(at10[0].x, 100.f);
    EXPECT_EQ(at10[1].kind, InputEvent::Down);  // same frame: file order
    EXPECT_FLOAT_EQ(at10[1].x, 1.f);
    ASSERT_EQ(at11.size(), 2u);
    EXPECT_EQ(at11[0].kind, InputEvent::Up);
    EXPECT_FLOAT_EQ(at11[0].y, 200.f);
    EXPECT_EQ(at11[1].kind, InputEvent::Move);
    ASSERT_EQ(at12.size(), 1u);
    EXPECT_EQ(at12[0].kind, InputEvent::Back);
    EXPECT_TRUE(script.eventsAt(9).empty());
}

TEST(InputScriptTest, BadLinesAreNamed) {
    // Covers a frame below 1, a frame that is no number, an unknown action, and too few or too
    // many values.
    const char* bad[] = {"0 tap 1 2", "x tap 1 2", "5 swipe 1 2", "5 tap 1", "5 back 3", "5", "5 up 1 2 3"};
    for (const char* line : bad) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("1 back\n") + line + "\n", "in.txt", error)) << line;
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("in.txt:2: ", 0), 0u) << line << " -> " << error;
        EXPECT_TRUE(script.events().empty());
    }
}

}  // namespace
