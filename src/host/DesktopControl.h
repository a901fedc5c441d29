#pragma once
// The desktop's controls applied to the game: DesktopInput (mouse and keys beyond the finger)
// and GamepadInput become aiming, firing, swapping and pausing in a stage, and a visible focus
// with presses in menus. Which one a command means is decided here from the running screen.
#include <SDL.h>

#include <vector>

#include "host/DesktopInput.h"
#include "host/GamepadInput.h"
#include "host/MenuFocus.h"

class DesktopControl {
public:
    // Opens the gamepads already plugged in (and follows later ones).
    void start();
    void stop();
    void handle(const SDL_Event& e);
    // Once a frame before the game's frame: held turns, the focus marker, the pointer's shape.
    void frame(double dt, SDL_Window* window);
    // The window lost the focus: nothing stays held.
    void release();

    DesktopInput input;
    GamepadInput pad;
    MenuFocus focus;

private:
    void apply(const DeskCommand& c);
    void pressFocused();

    std::vector<DeskCommand> commands_;
    SDL_Cursor* crosshair_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool crosshairShown_ = false;
    bool padStarted_ = false;
};
