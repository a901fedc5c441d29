/*
 * Translates mouse and keyboard events into commands without knowing which screen is up; the
 * receiver decides what a command means. One-off presses go to the output list, while the held
 * turn direction and the left button are kept as state between events. The left button itself
 * yields no command here.
 */
#include "host/DesktopInput.h"

namespace {

constexpr double kWheelBurstSeconds = 0.15;

void Key(const SDL_KeyboardEvent& k, int& keyTurn, std::vector<DeskCommand>& out) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool repeat = k.repeat != 0;
    switch (sym) {
        // Auto-repeat is let through for arrows and Tab, so holding one keeps the focus moving.
        // The turn direction is simply set again.
        case SDLK_LEFT: keyTurn = -1; out.push_back({DeskAction::Focus, -1, 0}); return;
        case SDLK_RIGHT: keyTurn = 1; out.push_back({DeskAction::Focus, 1, 0}); return;
        case SDLK_UP: out.push_back({DeskAction::Focus, 0, 1}); return;
        case SDLK_DOWN: out.push_back({DeskAction::Focus, 0, -1}); return;
        // Tab sends steps of 2 and Shift+Tab -2, which sets them apart from the arrows' 1 and -1.
        case SDLK_TAB: out.push_back({DeskAction::Focus, (k.keysym.mod & KMOD_SHIFT) ? -2 : 2, 0}); return;
        default: break;
    }
    // From here on a held key counts once; otherwise holding Space would swap over and over.
    if (repeat) return;
    switch (sym) {
        case SDLK_p: out.push_back({DeskAction::Pause}); break;
        case SDLK_SPACE: out.push_back({DeskAction::SwapOrPress}); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out.push_back({DeskAction::Press}); break;
        default: break;
    }
}

}  // namespace

void DesktopInput::translate(const SDL_Event& e, double now, std::vector<DeskCommand>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Aim follows the pointer only while the left button is up, by both the tracked state
            // and the event's own mask.
            if (!buttonHeld && !(e.motion.state & SDL_BUTTON_LMASK)) out.push_back({DeskAction::Aim, e.motion.x, e.motion.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) buttonHeld = true;
            else if (e.button.button == SDL_BUTTON_RIGHT) out.push_back({DeskAction::Swap});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) buttonHeld = false;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.y == 0 && e.wheel.x == 0) break;
            // One flick of the wheel sends many events but should swap once. Swallowed events also
            // move the time on: with events at 1.0, 1.1 and 1.2 seconds only the first swaps,
            // though the third comes 0.2 after it. A negative time means no earlier wheel event.
            if (lastWheel >= 0.0 && now - lastWheel < kWheelBurstSeconds) {
                lastWheel = now;
                break;
            }
            lastWheel = now;
            out.push_back({DeskAction::Swap});
            break;
        case SDL_KEYDOWN: Key(e.key, keyTurn, out); break;
        case SDL_KEYUP:
            // Only the key that matches the current direction stops the turn. With Left held and
            // then Right pressed, releasing Left leaves the gun turning right.
            if ((e.key.keysym.sym == SDLK_LEFT && keyTurn < 0) || (e.key.keysym.sym == SDLK_RIGHT && keyTurn > 0))
                keyTurn = 0;
            break;
        default: break;
    }
}
