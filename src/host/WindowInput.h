#pragma once
// What the window's SDL events mean to the game, kept apart from the loop so it can be tested.
//
//   left button down            -> touch began (not while in the background)
//   mouse moves, button held    -> touch moved
//   left button up, was held    -> touch ended
//   Escape (or the Back key)    -> Back; key repeats are ignored
//   F11                         -> fullscreen on/off
//   focus lost or minimised     -> background (a held touch is cancelled first)
//   focus back or restored      -> foreground (not while still minimised)
//   size changed                -> resized;  close button -> quit
#include <SDL.h>

#include <vector>

enum class HostAction {
    TouchBegan, TouchMoved, TouchEnded, TouchCancelled, Back, ToggleFullscreen, Resized,
    EnterBackground, EnterForeground, Quit
};

struct HostCommand {
    HostAction action;
    int x = 0;  // window coordinates of a touch
    int y = 0;
};

struct WindowInput {
    bool pressed = false;
    bool background = false;
    bool minimised = false;

    // Appends the commands of one event to out.
    void translate(const SDL_Event& e, std::vector<HostCommand>& out);

private:
    void toBackground(std::vector<HostCommand>& out);
    void toForeground(std::vector<HostCommand>& out);
    void windowEvent(const SDL_WindowEvent& e, std::vector<HostCommand>& out);
};
