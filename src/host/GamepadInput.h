#pragma once
// Gamepads through SDL's game controller interface, plugged in and out at any time.
//
//   A              -> FireOrPress (fire in a stage, else press the focused button)
//   B              -> SwapOrBack  (swap in a stage, else Back)
//   X              -> Swap
//   Start          -> Pause
//   d-pad          -> Focus moves that way (menus); left/right also turn the gun while held
//   left stick x   -> turns the gun while held; a flick past half way moves the focus once
// Turning accelerates: it starts at kTurnStart degrees a second and reaches kTurnMax after
// kTurnRamp seconds of holding; the stick scales it by how far it is pushed past its dead zone.
#include <SDL.h>

#include <vector>

#include "host/DesktopInput.h"

struct GamepadInput {
    static constexpr float kDeadZone = 0.25f;
    static constexpr float kTurnStart = 90.f;
    static constexpr float kTurnMax = 260.f;
    static constexpr float kTurnRamp = 0.35f;

    std::vector<SDL_GameController*> pads;
    int dpadTurn = 0;        // -1 left, 1 right, 0 none
    float stick = 0.f;       // left stick x, -1..1, dead zone applied
    int stickFlick = 0;      // the focus step the stick made and has not yet let go of
    double held = 0.0;       // seconds the turn has been held

    // Opens the controllers already plugged in (SDL's game controller subsystem must be up).
    void openAll();
    void closeAll();
    // Appends the commands of one event to out.
    void translate(const SDL_Event& e, std::vector<DeskCommand>& out);
    // Degrees (clockwise) to turn the gun in a frame of dt seconds; 0 when nothing is held.
    // keys: the keyboard's own turn (-1, 0, 1), used when the pad holds none.
    float turn(double dt, int keys = 0);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
};
