/*
 * Turns script text into a list of InputEvents sorted by frame. load reads the whole file and
 * hands it to parse, which strips comments, skips blank lines and passes the rest to parseLine.
 * The first bad line fails the whole script and leaves no events. eventsAt depends on the order
 * that parse sets up.
 */
#include "host/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Appends to out only once the whole line has passed its checks; why is set only on failure.
bool parseLine(const std::string& line, std::vector<InputEvent>& out, std::string& why) {
    std::istringstream in(line);
    long frame = 0;
    std::string verb;
    if (!(in >> frame) || frame < 1) { why = "expected a frame number (1 or more)"; return false; }
    // The limit leaves room for a tap's release: 2147483646 + 1 still fits a 32-bit long.
    if (frame > InputScript::kLastFrame) {
        why = "frame " + std::to_string(frame) + " is past the last frame a run can reach (" +
              std::to_string(InputScript::kLastFrame) + ")";
        return false;
    }
    if (!(in >> verb)) { why = "expected tap, down, move, up or back"; return false; }
    InputEvent e;
    e.frame = frame;
    if (verb == "back") {
        e.kind = InputEvent::Back;
    } else {
        if (verb == "tap" || verb == "down") e.kind = InputEvent::Down;
        else if (verb == "move") e.kind = InputEvent::Move;
        else if (verb == "up") e.kind = InputEvent::Up;
        else { why = "unknown event '" + verb + "'"; return false; }
        if (!(in >> e.x >> e.y)) { why = "expected <x> <y> after " + verb; return false; }
    }
    std::string rest;
    // Catches surplus words, so "10 back 5" is refused rather than half read.
    if (in >> rest) { why = "unexpected '" + rest + "'"; return false; }
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) { why = "expected finite <x> <y>"; return false; }
    out.push_back(e);
    if (verb == "tap") {
        // "5 tap 100 50" becomes Down at frame 5 and Up at frame 6, both at the same point.
        e.kind = InputEvent::Up;
        e.frame = frame + 1;
        out.push_back(e);
    }
    return true;
}

}  // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    struct stat st;
    // Failing here or at the open below leaves events loaded earlier untouched, as parse has not
    // yet cleared them.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": not a file; cannot read the input script";
        return false;
    }
    std::ifstream f(path);
    if (!f) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    return parse(text.str(), path, error);
}

bool InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
    events_.clear();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // Counting \r as blank lets empty lines of files with Windows line ends pass.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        if (!parseLine(line, events_, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            events_.clear();
            return false;
        }
    }
    // Needed even for a file written in order: a tap at 5 followed by another event at 5 yields
    // frames 5, 6, 5. Stability keeps the file's order within a frame.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return true;
}

std::vector<InputEvent> InputScript::eventsAt(long frame) const {
    // Binary search for the first event not before frame; a frame without events gives an empty
    // list.
    auto lo = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const InputEvent& e, long f) { return e.frame < f; });
    std::vector<InputEvent> out;
    for (auto it = lo; it != events_.end() && it->frame == frame; ++it) out.push_back(*it);
    return out;
}
