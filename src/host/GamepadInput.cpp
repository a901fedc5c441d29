/*
 * Keeps the list of open SDL controllers in step with plug events and turns buttons and the left
 * stick into DeskCommands. translate records what is held in dpadTurn and stick, and turn converts
 * that into degrees for each frame. The pads share one turn state, so the latest event from any of
 * them sets it.
 */
#include "host/GamepadInput.h"

#include <algorithm>
#include <cmath>

void GamepadInput::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as pads come and go, while the instance id stays with the pad. SDL
    // reports pads present at start as added too, so openAll and an event can name the same one.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // added twice
    if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex)) pads.push_back(p);
}

void GamepadInput::close(SDL_JoystickID id) {
    for (size_t i = 0; i < pads.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) != id) continue;
        SDL_GameControllerClose(pads[i]);
        pads.erase(pads.begin() + long(i));
        break;
    }
    // A pad pulled out while turning must not leave the gun turning.
    dpadTurn = 0;
    stick = 0.f;
    stickFlick = 0;
}

void GamepadInput::openAll() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void GamepadInput::closeAll() {
    for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
    pads.clear();
}

void GamepadInput::translate(const SDL_Event& e, std::vector<DeskCommand>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
        // Here SDL's which is an instance id; in the added event above it is a device index.
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: out.push_back({DeskAction::FireOrPress}); break;
                case SDL_CONTROLLER_BUTTON_B: out.push_back({DeskAction::SwapOrBack}); break;
                case SDL_CONTROLLER_BUTTON_X: out.push_back({DeskAction::Swap}); break;
                case SDL_CONTROLLER_BUTTON_START: out.push_back({DeskAction::Pause}); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    dpadTurn = -1;
                    out.push_back({DeskAction::Focus, -1, 0});
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    dpadTurn = 1;
                    out.push_back({DeskAction::Focus, 1, 0});
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: out.push_back({DeskAction::Focus, 0, 1}); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out.push_back({DeskAction::Focus, 0, -1}); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            // Only the direction now turning is cleared: press left, press right, release left,
            // and the gun still turns right.
            if ((e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT && dpadTurn < 0) ||
                (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT && dpadTurn > 0))
                dpadTurn = 0;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
            // The raw axis reaches -32768, which would divide to slightly under -1.
            float v = std::max(-1.f, float(e.caxis.value) / 32767.f);
            float mag = std::fabs(v);
            // Rescaled so that the turn grows from 0 at the dead zone's edge: a push of 0.625
            // gives 0.375 / 0.75 = 0.5.
            stick = mag < kDeadZone ? 0.f : std::copysign((mag - kDeadZone) / (1.f - kDeadZone), v);
            int flick = v > 0.5f ? 1 : v < -0.5f ? -1 : 0;
            if (flick != 0 && flick != stickFlick) out.push_back({DeskAction::Focus, flick, 0});
            // Between 0.3 and 0.5 the old flick is kept, so 0.55, 0.45, 0.55 moves the focus once;
            // falling below 0.3 arms it again.
            if (mag < 0.3f || flick != 0) stickFlick = flick;
            break;
        }
        default: break;
    }
}

float GamepadInput::turn(double dt, int keys) {
    float dir = dpadTurn != 0 ? float(dpadTurn) : stick != 0.f ? stick : float(keys);
    if (dir == 0.f) {
        held = 0.0;
        return 0.f;
    }
    held += dt;
    // Held for 0.175 s the ramp is 0.5 and the speed 90 + 170 * 0.5 = 175 degrees a second.
    // Reversing without letting go keeps the ramp.
    float ramp = std::min(1.f, float(held) / kTurnRamp);
    float speed = kTurnStart + (kTurnMax - kTurnStart) * ramp;
    return dir * speed * float(dt);
}
