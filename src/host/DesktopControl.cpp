/*
 * Turns SDL events into commands and gives them a meaning by what is on screen. For an event, the
 * mouse and keyboard translator and the gamepad translator append to one shared list, which is
 * then applied in order. Held turning does not travel as a command: it stays in the input objects,
 * and the per-frame step reads it. Whether the stage takes aim decides between gun and menu focus
 * throughout.
 */
#include "host/DesktopControl.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/DesktopStage.h"
#include "stage/overlays/PauseLayer.h"

namespace {

mc::Vec2 ToDesign(int x, int y) { return mc::Director::instance().frameToDesign(mc::Vec2(float(x), float(y))); }

// The pause overlay is open over a stage: Start and P close it again, as its resume button does.
bool PauseOpen() {
    mc::Scene* s = mc::Director::instance().getRunningScene();
    return s && StageShown() && s->getChildByTag(PauseLayer::kTag);
}

}  // namespace

// If the controller subsystem fails to start, the pads are skipped but mouse and keyboard still
// work.
void DesktopControl::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        padStarted_ = true;
        pad.openAll();
    }
    crosshair_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void DesktopControl::stop() {
    // Pads are closed while their subsystem is still running; the flag makes sure it is quit only
    // if start opened it.
    pad.closeAll();
    if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padStarted_ = false;
    if (crosshair_) SDL_FreeCursor(crosshair_);
    if (arrow_) SDL_FreeCursor(arrow_);
    crosshair_ = arrow_ = nullptr;
}

// The key and button releases may go to another window, so held state is cleared here or the gun
// would keep turning.
void DesktopControl::release() {
    input.keyTurn = 0;
    input.buttonHeld = false;
    pad.dpadTurn = 0;
    pad.stick = 0.f;
}

void DesktopControl::handle(const SDL_Event& e) {
    // The list is a member reused between events, so the last event's commands must go first or
    // they would run again.
    commands_.clear();
    // SDL stamps events in milliseconds; the translator wants seconds, so 1500 becomes 1.5.
    input.translate(e, double(e.common.timestamp) / 1000.0, commands_);
    pad.translate(e, commands_);
    // Using the mouse takes over from the focus marker, before the commands run.
    if (e.type == SDL_MOUSEBUTTONDOWN || (e.type == SDL_MOUSEMOTION && focus.shown())) focus.hide();
    for (const DeskCommand& c : commands_) apply(c);
}

void DesktopControl::pressFocused() {
    mc::Vec2 at;
    if (!focus.target(at)) {
        focus.move(0, 0);  // the first press shows where the focus is
        return;
    }
    // A tap at the button's centre: the screen's own touch rules decide.
    mc::Director& d = mc::Director::instance();
    d.queueTouch(mc::TouchPhase::Began, 0, at);
    d.queueTouch(mc::TouchPhase::Ended, 0, at);
}

void DesktopControl::apply(const DeskCommand& c) {
    // Read once, before the command can change the screen.
    const bool play = StageTakesAim();
    switch (c.action) {
        case DeskAction::Aim: StageAimAt(ToDesign(c.x, c.y)); break;
        case DeskAction::Swap: StageSwap(); break;
        case DeskAction::Pause:
            // The stage gets the first chance to pause. Only if it declines and the pause overlay
            // is open does the same button act as the back key.
            if (!StagePause() && PauseOpen()) mc::Director::instance().queueBackKey();
            break;
        case DeskAction::SwapOrPress:
            if (play) StageSwap();
            else pressFocused();
            break;
        case DeskAction::Press:
            if (!play) pressFocused();
            break;
        case DeskAction::FireOrPress:
            if (play) StageFireAhead();
            else pressFocused();
            break;
        case DeskAction::SwapOrBack:
            if (play) StageSwap();
            else mc::Director::instance().queueBackKey();
            break;
        case DeskAction::Back: mc::Director::instance().queueBackKey(); break;
        case DeskAction::Focus:
            // In play the arrows and the d-pad turn the gun instead.
            if (!play) focus.move(c.x, c.y);
            break;
    }
}

void DesktopControl::frame(double dt, SDL_Window* window) {
    if (StageTakesAim()) {
        StageTurnGun(pad.turn(dt, input.keyTurn));
        if (focus.shown()) focus.hide();
    } else {
        // The result is dropped, as no gun is there to turn.
        pad.turn(0.0);
        focus.update();
    }
    // The pointer is a crosshair where it aims the gun.
    bool cross = StageTakesAim() && !focus.shown();
    // The cursor is set only when its shape changes, not on every frame.
    if (cross != crosshairShown_ && crosshair_ && arrow_ && window) {
        SDL_SetCursor(cross ? crosshair_ : arrow_);
        crosshairShown_ = cross;
    }
}
