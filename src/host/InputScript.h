#pragma once
// Scripted input for headless runs, one event a line:
//   <frame> tap|down|move|up <x> <y>     a touch in design points (origin bottom left)
//   <frame> back                         the Back key
// '#' starts a comment. A tap is a press at <frame> and a release at <frame>+1, so the game sees
// the two phases on separate frames as it would from a finger. Events of one frame keep the
// order of the file.
#include <string>
#include <vector>

struct InputEvent {
    enum Kind { Down, Move, Up, Back };
    long frame = 0;
    Kind kind = Down;
    float x = 0.f;
    float y = 0.f;
};

class InputScript {
public:
    // Frames count in a long, but a tap adds a frame and the runner stops long before this.
    static constexpr long kLastFrame = 2147483646;
    // False with "<file>:<line>: reason" in error when the file cannot be read or a line is bad.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);
    // Events of that frame (frames count from 1), in order.
    std::vector<InputEvent> eventsAt(long frame) const;
    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;  // sorted by frame, stable
};
