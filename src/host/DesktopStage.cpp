/*
 * Turns desktop commands into calls on the running HelloWorld. Each action first asks Playing for
 * a stage that takes input now, and does nothing without one. Aiming, firing and swapping then go
 * through touchMoved and touchEnded, while turning writes the gun's rotation directly.
 */
#include "host/DesktopStage.h"

#include <cmath>

#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"

namespace {

HelloWorld* Playing() {
    HelloWorld* w = HelloWorld::running();
    if (!w || !w->gun || !w->isTouchEnabled() || w->touchForbidden || w->StageEnding() || w->ReviveOffered() ||
        w->guideRunning)
        return nullptr;
    return w;
}

}  // namespace

bool StageShown() { return HelloWorld::running() != nullptr; }

bool StageTakesAim() { return Playing() != nullptr; }

void StageAimAt(const mc::Vec2& design) {
    if (HelloWorld* w = Playing()) w->touchMoved(design);
}

void StageTurnGun(float degrees) {
    HelloWorld* w = Playing();
    if (!w || w->gunSpinning || degrees == 0.f) return;
    // fmod keeps the sign of its input, so a turn left past zero is lifted back: 10 - 30 = -20
    // becomes 340.
    float r = std::fmod(w->gun->getRotation() + degrees, 360.f);
    if (r < 0.f) r += 360.f;
    w->gun->setRotation(r);
}

void StageFireAhead() {
    HelloWorld* w = Playing();
    if (!w) return;
    // The gun's picture points along rotation - 90 degrees, clockwise from +x (y up).
    const float theta = (w->gun->getRotation() - 90.f) * 3.14159265f / 180.f;
    // At rotation 90 theta is 0 and the point lies 300 to the right; the minus turns a clockwise
    // angle into y-up coordinates.
    const mc::Vec2 local = w->gun->getPosition() + mc::Vec2(std::cos(theta), -std::sin(theta)) * 300.f;
    w->touchEnded(w->convertToWorldSpace(local));
}

void StageSwap() {
    if (HelloWorld* w = Playing()) w->touchEnded(w->convertToWorldSpace(w->gun->getPosition()));
}

bool StagePause() {
    HelloWorld* w = Playing();
    if (!w) return false;
    w->menuPauseCallback(nullptr);
    return true;
}
