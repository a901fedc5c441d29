#pragma once
// The desktop's own controls, beside the finger that WindowInput makes of the left button. They
// become a few commands that the host applies to the running screen (DesktopControl.cpp):
//
//   pointer moves, no button held   -> Aim at the pointer (the gun follows it in a stage)
//   right button, wheel notch       -> Swap the gun's two balls (wheel notches closer than 0.15 s
//                                      count once: a touchpad sends bursts)
//   P                               -> Pause
//   Space                           -> SwapOrPress: swap in a stage, else press the focused button
//   Enter, keypad Enter             -> Press the focused button
//   arrow keys, Tab, Shift+Tab      -> Focus moves to the next button that way (Tab: next, wraps);
//                                      left and right held also turn the gun (keyTurn)
//   gamepad                         -> see GamepadInput.h
// Key repeats move the focus again but never repeat a swap, press or pause.
#include <SDL.h>

#include <vector>

enum class DeskAction { Aim, Swap, Pause, SwapOrPress, Press, Focus, FireOrPress, SwapOrBack, Back };

struct DeskCommand {
    DeskAction action;
    int x = 0;  // Aim: window coordinates; Focus: direction (-1, 0, 1 each; x = 2 means "next")
    int y = 0;
};

struct DesktopInput {
    bool buttonHeld = false;     // the left button: its moves belong to the finger
    double lastWheel = -1.0;     // seconds, for the burst rule
    int keyTurn = 0;             // -1 while the left arrow is held, 1 for the right one

    // Appends the commands of one event to out; now is the event's time in seconds.
    void translate(const SDL_Event& e, double now, std::vector<DeskCommand>& out);
};
