// The window's events as the game sees them: the mouse as a finger, keys, focus and minimising.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/WindowInput.h"

namespace {

// The button argument counts only for press and release events; for motion it is ignored, so a
// drag is a motion that follows a press in the same list.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion and button events keep x and y in different structs.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Only the kind of window event is set, so a resize here carries no new size and the cases check
// just that a command comes out.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL marks the key-downs of a held key with a non-zero repeat, which is how the Escape case tells
// one press from holding.
SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

std::string Name(const HostCommand& c) {
    // Only began, moved and ended spell out their position. A cancelled touch compares as a bare
    // word, so its coordinates are not checked. A value outside the list falls through to "?" and
    // fails the comparison.
    switch (c.action) {
        case HostAction::TouchBegan: return "began " + std::to_string(c.x) + "," + std::to_string(c.y);
        case HostAction::TouchMoved: return "moved " + std::to_string(c.x) + "," + std::to_string(c.y);
        case HostAction::TouchEnded: return "ended " + std::to_string(c.x) + "," + std::to_string(c.y);
        case HostAction::TouchCancelled: return "cancelled";
        case HostAction::Back: return "back";
        case HostAction::ToggleFullscreen: return "fullscreen";
        case HostAction::Resized: return "resized";
        case HostAction::EnterBackground: return "background";
        case HostAction::EnterForeground: return "foreground";
        case HostAction::Quit: return "quit";
    }
    return "?";
}

std::vector<std::string> Translate(const std::vector<SDL_Event>& events) {
    // One translator serves the whole list, because a held finger or a lost focus must carry over
    // from one event to the next; each case starts with a fresh one.
    WindowInput input;
    std::vector<HostCommand> out;
    // Commands of all events collect in one list, so one event may add none or several: losing
    // focus while pressed adds "cancelled" and then "background".
    for (const SDL_Event& e : events) input.translate(e, out);
    std::vector<std::string> names;
    for (const HostCommand& c : out) names.push_back(Name(c));
    return names;
}

TEST(WindowInputTest, EventsBecomeTheGamesInput) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"press, drag, release",
         {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 15, 25), Mouse(SDL_MOUSEBUTTONUP, 16, 26)},
         {"began 10,20", "moved 15,25", "ended 16,26"}},
        {"moving without a press is only aiming the pointer", {Mouse(SDL_MOUSEMOTION, 1, 2)}, {}},
        {"other buttons are not the finger",
         {Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)},
         {}},
        {"release without a press", {Mouse(SDL_MOUSEBUTTONUP, 3, 4)}, {}},
        {"Escape is Back, repeats are not", {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_AC_BACK)},
         {"back", "back"}},
        {"F11", {Key(SDLK_F11), Key(SDLK_a)}, {"fullscreen"}},
        {"focus away and back", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"background", "foreground"}},
        {"a held finger is cancelled when the focus goes",
         {Mouse(SDL_MOUSEBUTTONDOWN, 7, 8), Window(SDL_WINDOWEVENT_FOCUS_LOST), Mouse(SDL_MOUSEMOTION, 9, 9),
          Mouse(SDL_MOUSEBUTTONUP, 9, 9)},
         {"began 7,8", "cancelled", "background"}},
        {"no touches while in the background",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)}, {"background"}},
        {"minimised counts once, and stays away until restored",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
         {"background", "foreground"}},
        {"resize and close", {Window(SDL_WINDOWEVENT_SIZE_CHANGED), Quit()}, {"resized", "quit"}},
    };
    // Whole lists are compared, so an extra, missing or misplaced command fails the case. EXPECT
    // lets the remaining cases run, and the message names the one that failed.
    for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.expected) << c.what;
}

}  // namespace
