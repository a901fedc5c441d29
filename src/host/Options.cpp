/*
 * Turns argv into an Options value, stopping at the first argument it cannot accept. ParseOptions
 * walks the arguments, sets plain switches itself and passes each flag that takes a value to
 * parseValued, which picks a strict text parser and a range check. The parsers report failure by
 * returning false only; ParseOptions turns that into the one-line error. Rules that involve two
 * flags are checked after the walk, so the order of flags on the command line does not matter to
 * them.
 */
#include "host/Options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Accepts a whole decimal number or nothing: "12x" stops strtol at the x and fails, and out is
// then left alone. Leading blanks and a sign pass, as strtol allows them.
bool parseLong(const std::string& s, long& out) {
    // strtol reads an empty string as 0 with end on the terminator, so the checks below would let
    // it through.
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success; a stale value would fail a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseInt(const std::string& s, int& out) {
    long v = 0;
    // Where long is 64 bits wide, 3000000000 parses but does not fit an int; it is refused here
    // instead of being cut down by the cast.
    if (!parseLong(s, v) || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also understands "inf" and "nan", which set no error; isfinite keeps them out.
    // "1e999" already fails through errno.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "1,60,120", "every:30", "end", or a comma list mixing them.
bool parseDump(const std::string& s, DumpSpec& out) {
    // Each pass takes one item up to the next comma. "1,every:30,end" adds frame 1, sets every to
    // 30 and sets atEnd. Listed frames add up, even over repeated flags, while a later "every:"
    // replaces the earlier one.
    size_t start = 0;
    // The <= lets a trailing comma yield one last empty item: for "1," start becomes 2, the size,
    // and the empty item is refused below. An empty list fails the same way.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string item = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long n = 0;
        if (item == "end") {
            out.atEnd = true;
        } else if (item.compare(0, 6, "every:") == 0) {
            // The prefix is 6 characters long, so "every:30" leaves "30". Zero is refused because
            // every = 0 means that no interval is set.
            if (!parseLong(item.substr(6), n) || n <= 0) return false;
            out.every = n;
        } else if (parseLong(item, n) && n > 0) {
            out.frames.push_back(n);
        } else {
            return false;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

bool parseSet(const std::string& s, std::pair<std::string, int>& out) {
    // The first '=' splits key from value, so a key cannot contain one: "a=b=3" leaves "b=3",
    // which is no integer. A leading '=' would mean an empty key and is refused.
    size_t eq = s.find('=');
    if (eq == 0 || eq == std::string::npos) return false;
    out.first = s.substr(0, eq);
    return parseInt(s.substr(eq + 1), out.second);
}

bool parseShot(const std::string& s, Screenshot& out) {
    // Splitting at the first colon lets the file name contain more of them: "60:a:b.png" is frame
    // 60 and file "a:b.png". An empty name fails.
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    out.file = s.substr(colon + 1);
    return parseLong(s.substr(0, colon), out.frame) && out.frame > 0;
}

// The words must match exactly, case included. There is no word for UntilResult::None; leaving the
// flag out is the way to get it.
bool parseUntil(const std::string& s, UntilResult& out) {
    if (s == "won") out = UntilResult::Won;
    else if (s == "lost") out = UntilResult::Lost;
    else if (s == "ended") out = UntilResult::Ended;
    else return false;
    return true;
}

bool parseSkill(const std::string& s, AutoplaySkill& out) {
    if (s == "novice") out = AutoplaySkill::Novice;
    else if (s == "casual") out = AutoplaySkill::Casual;
    else if (s == "expert") out = AutoplaySkill::Expert;
    else return false;
    return true;
}

// A flag that takes a value: checks its value and stores it.
bool parseValued(const std::string& flag, const std::string& v, Options& o) {
    // Values are stored before or while they are checked, so o may hold a refused value when this
    // returns false. --data, --set and --screenshot add an entry each time; for the single-value
    // flags the last one given wins.
    if (flag == "--data") { o.dataDirs.push_back(v); return !v.empty(); }
    if (flag == "--store") { o.storeGiven = true; o.store = v; return !v.empty(); }
    if (flag == "--set") { o.sets.emplace_back(); return parseSet(v, o.sets.back()); }
    // Any long is a valid seed, 0 and -1 included, so no value could mean "not given" and a
    // separate flag records it.
    if (flag == "--seed") { o.seedGiven = true; return parseLong(v, o.seed); }
    // The store keeps times as 32-bit seconds; a later start could never be written back.
    if (flag == "--time") { o.timeGiven = true; return parseDouble(v, o.time) && o.time >= 0.0 && o.time <= INT_MAX; }
    if (flag == "--fps") return parseDouble(v, o.fps) && o.fps >= 1.0 && o.fps <= 1000.0;
    if (flag == "--frames") return parseLong(v, o.frames) && o.frames >= 0;
    if (flag == "--close-after") return parseLong(v, o.closeAfter) && o.closeAfter >= 1;
    // 0 is refused here because Options::stage uses it for "not given".
    if (flag == "--stage") return parseInt(v, o.stage) && o.stage >= 1 && o.stage <= 108;
    if (flag == "--mode") { o.mode = v; return v == "endless" || v == "daily-boss"; }
    if (flag == "--input") { o.inputFile = v; return !v.empty(); }
    if (flag == "--until") return parseUntil(v, o.until);
    if (flag == "--dump") return parseDump(v, o.dump);
    if (flag == "--plugin-log") { o.pluginLog = v; return !v.empty(); }
    if (flag == "--signed-in") return parseInt(v, o.signedIn) && (o.signedIn == 0 || o.signedIn == 1);
    if (flag == "--autoplay-skill") { o.autoplay = true; return parseSkill(v, o.autoplaySkill); }
    if (flag == "--screenshot") { o.screenshots.emplace_back(); return parseShot(v, o.screenshots.back()); }
    // Reached only if a flag is listed in kValued but has no line above; the user would then see
    // it reported as a bad value.
    return false;
}

// Must name the same flags as parseValued. One handled there but absent here would be reported as
// an unknown argument.
const char* kValued[] = {"--data", "--store", "--set", "--seed", "--time", "--fps", "--frames", "--stage",
                         "--input", "--until", "--dump", "--plugin-log", "--signed-in", "--screenshot",
                         "--autoplay-skill", "--close-after", "--mode"};

bool isValued(const std::string& flag) {
    for (const char* f : kValued) {
        if (flag == f) return true;
    }
    return false;
}

}  // namespace

// Covers the interval and the listed frames; atEnd is left to the caller, since a frame number
// alone does not tell whether it is the last. With every = 30, frames 0, 30 and 60 match.
bool DumpSpec::wants(long frame) const {
    if (every > 0 && frame % every == 0) return true;
    for (long f : frames) {
        if (f == frame) return true;
    }
    return false;
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse survives in out.
    out = Options();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        // Only flags that take a value are split at '='. "--headless=1" stays whole and ends as an
        // unknown argument. "--set=KEY=5" is cut at its first '=', leaving "KEY=5" for parseSet.
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos && isValued(arg.substr(0, eq))) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            // Kept apart from value being empty: "--seed=" has an empty inline value, which must
            // fail rather than swallow the next argument.
            inlineValue = true;
        }
        if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--headless") out.headless = true;
        else if (arg == "--only-data") out.onlyData = true;
        else if (arg == "--autoplay") out.autoplay = true;
        else if (arg == "--no-revive") out.noRevive = true;
        else if (arg == "--data-report") out.dataReport = true;
        else if (arg == "--demo") out.demo = true;
        else if (arg == "--frame-stats") out.frameStats = true;
        else if (arg == "--plain-draw") out.plainDraw = true;
        else if (isValued(arg)) {
            if (!inlineValue) {
                if (i + 1 >= argc) { error = arg + " needs a value"; return false; }
                // The next argument is taken whatever it looks like, so "--seed -5" works, and
                // "--seed --headless" is a bad value for --seed.
                value = argv[++i];
            }
            if (!parseValued(arg, value, out)) { error = "bad value for " + arg + ": '" + value + "'"; return false; }
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop because --data may come after --only-data.
    if (out.onlyData && out.dataDirs.empty()) { error = "--only-data needs at least one --data DIR"; return false; }
    if (out.headless && out.closeAfter > 0) { error = "--close-after is for the window (headless: --frames)"; return false; }
    return true;
}

// The limits in this text (108 stages, 600 and 108000 frames) are typed by hand; change them
// together with parseValued and the constants in Options.h.
std::string UsageText() {
    return "usage: marblechain [--headless] [options]\n"
           "Without --headless the game opens its window: mouse, keyboard or gamepad (Escape = Back, P = pause,\n"
           "F11 = fullscreen). --dump and --screenshot work there too.\n"
           "  --help              show this text and exit\n"
           "  --headless          run without a window: fixed frame time, no sound, store in memory\n"
           "  --data DIR          put DIR first in the resource search path (repeatable; first match wins)\n"
           "  --only-data         search only the --data folders\n"
           "  --store PATH        settings store (headless default :memory:, else the user's progress.db)\n"
           "  --set KEY=VALUE     write an integer into the store before the game starts (repeatable)\n"
           "  --seed N            every re-seed of the random generator uses N\n"
           "  --time T            the wall clock starts at T (seconds since the epoch) and runs with simulated time\n"
           "  --fps F             simulated frames per second (default 60)\n"
           "  --frames N          stop after N frames (headless default 600 when --until is not given)\n"
           "  --stage N           skip the menus: make N (1-108) the current stage and enter its stage scene\n"
           "  --mode M            skip the menus: start the endless mode (endless) or today's daily boss (daily-boss;\n"
           "                      refused when today's challenge is taken or not yet open)\n"
           "  --input FILE        scripted input: \"<frame> tap|down|move|up <x> <y>\" or \"<frame> back\"; '#' comments;\n"
           "                      tap = down at that frame, up at the next\n"
           "  --autoplay          the built-in player plays the stage (and the menus between stages)\n"
           "  --autoplay-skill S  the built-in player's skill: novice, casual or expert (default; implies --autoplay)\n"
           "  --no-revive         the built-in player declines the revive, so a loss counts as one\n"
           "  --until won|lost|ended  stop when the stage's result is decided (at most 108000 frames)\n"
           "  --dump LIST         print the state as one JSON line at the frames listed (\"1,60,120\", \"every:30\", \"end\")\n"
           "  --plugin-log FILE   write every plug-in message as a JSON line\n"
           "  --signed-in 0|1     the games service's sign-in answer (0 signed in, 1 not)\n"
           "  --data-report       load the data only, print {\"loaded\":0|1,\"tables\":{...}} and exit\n"
           "  --screenshot F:FILE render frame F through the offscreen renderer to a PNG (repeatable; in the window:\n"
           "                      the window's picture, bars included)\n"
           "  --demo              show the engine demo scene instead of the game\n"
           "  --close-after N     the window closes itself after N frames (tests, recordings)\n"
           "  --frame-stats       (window) print the percentiles of the frame gaps to stderr on quitting\n"
           "  --plain-draw        draw every picture blended and filtered, no static layers (to compare pictures)\n";
}
