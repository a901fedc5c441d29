/*
 * Turns SDL events into HostCommands, appended to out in the order they must be carried out. Three
 * flags persist between events: pressed (a touch is held), background and minimised. They keep
 * touches paired and stop background changes from being reported twice.
 */
#include "host/WindowInput.h"

// Minimising can also bring a focus loss; the second call finds background set and adds nothing.
void WindowInput::toBackground(std::vector<HostCommand>& out) {
    if (background) return;
    if (pressed) {
        // The finger cannot be lifted while we are away; the game must not keep a held touch.
        out.push_back({HostAction::TouchCancelled});
        pressed = false;
    }
    background = true;
    out.push_back({HostAction::EnterBackground});
}

void WindowInput::toForeground(std::vector<HostCommand>& out) {
    // Restoring and regaining focus may both arrive; only the first one reports a return.
    if (!background || minimised) return;
    background = false;
    out.push_back({HostAction::EnterForeground});
}

void WindowInput::windowEvent(const SDL_WindowEvent& e, std::vector<HostCommand>& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back({HostAction::Resized}); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; toBackground(out); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: toBackground(out); break;
        case SDL_WINDOWEVENT_RESTORED:
        // minimised must be cleared first, or toForeground would return early and the game would
        // stay in the background.
        case SDL_WINDOWEVENT_FOCUS_GAINED: minimised = false; toForeground(out); break;
        default: break;
    }
}

void WindowInput::translate(const SDL_Event& e, std::vector<HostCommand>& out) {
    switch (e.type) {
        case SDL_QUIT: out.push_back({HostAction::Quit}); break;
        case SDL_WINDOWEVENT: windowEvent(e.window, out); break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press while one is held is dropped, so each TouchBegan is followed by one
            // end or cancel before the next.
            if (e.button.button == SDL_BUTTON_LEFT && !background && !pressed) {
                pressed = true;
                out.push_back({HostAction::TouchBegan, e.button.x, e.button.y});
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed) out.push_back({HostAction::TouchMoved, e.motion.x, e.motion.y});
            break;
        case SDL_MOUSEBUTTONUP:
            // After toBackground cancelled the touch, pressed is false and the late release sends
            // no TouchEnded.
            if (e.button.button == SDL_BUTTON_LEFT && pressed) {
                pressed = false;
                out.push_back({HostAction::TouchEnded, e.button.x, e.button.y});
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats its key-down event; without this, holding F11 would keep toggling
            // fullscreen.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) out.push_back({HostAction::Back});
            else if (e.key.keysym.sym == SDLK_F11) out.push_back({HostAction::ToggleFullscreen});
            break;
        default: break;
    }
}
