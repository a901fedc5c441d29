#pragma once
// The command line of marblechain: the window by default, the headless runner with --headless.
#include <string>
#include <utility>
#include <vector>

#include "host/Autoplay.h"

// Which frames print a state line: listed frames, every k-th frame, and/or the last one.
struct DumpSpec {
    std::vector<long> frames;
    long every = 0;
    bool atEnd = false;
    bool any() const { return !frames.empty() || every > 0 || atEnd; }
    bool wants(long frame) const;
};

struct Screenshot {
    long frame = 0;
    std::string file;
};

enum class UntilResult { None, Won, Lost, Ended };

struct Options {
    bool help = false;
    bool headless = false;
    std::vector<std::string> dataDirs;  // in the order given; the first wins
    bool onlyData = false;
    bool storeGiven = false;
    std::string store;
    std::vector<std::pair<std::string, int>> sets;
    bool seedGiven = false;
    long seed = 0;
    bool timeGiven = false;
    double time = 0.0;
    double fps = 60.0;
    long frames = -1;  // -1: not given
    long closeAfter = -1;  // the window's own frame count; -1: runs until closed
    int stage = 0;     // 0: not given
    std::string mode;  // --mode: "endless" or "daily-boss"; empty when not given
    std::string inputFile;
    bool autoplay = false;
    AutoplaySkill autoplaySkill = AutoplaySkill::Expert;
    bool noRevive = false;  // the built-in player declines every revive
    UntilResult until = UntilResult::None;
    DumpSpec dump;
    std::string pluginLog;
    int signedIn = -1;  // -1: not given
    bool dataReport = false;
    bool demo = false;  // the engine demo instead of the game
    bool frameStats = false;  // the window prints its frame gaps when it closes
    bool plainDraw = false;   // no static layers, no opaque or nearest shortcuts (comparisons)
    std::vector<Screenshot> screenshots;
};

// A headless run with neither --frames nor --until stops after this many frames.
constexpr long kDefaultHeadlessFrames = 600;
// A run with --until but no --frames stops here at the latest (30 minutes of game time at 60 fps).
constexpr long kUntilFrameCap = 108000;

// Parses argv; false with a one-line reason in error when an argument is unknown or bad.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The text of --help: every flag, one line each.
std::string UsageText();
