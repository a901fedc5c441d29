/*
 * Keeps a fixed pool of hidden dot sprites on the stage layer and lays them out afresh on each
 * frame the guide is shown. AttachTo creates the node, init fills the pool and starts the frame
 * updates, and update decides whether Trace may run. Trace places the dots and sets the shown
 * count, from which update then sets each dot's visibility.
 */
#include "stage/features/AimGuide.h"

#include <cmath>

#include "progress/DesktopSettings.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kGuideZ = 999999;  // above the chains and the gun's shots, below the HUD
constexpr float kHitDistance2 = 36.f * 36.f;

}  // namespace

void AimGuide::AttachTo(HelloWorld* stage) {
    if (!stage || stage->getChildByTag(kTag)) return;
    auto* guide = new AimGuide();
    if (!guide->init()) {
        delete guide;
        return;
    }
    guide->autorelease();
    stage->addChild(guide, kGuideZ, kTag);
}

bool AimGuide::init() {
    for (mc::Node*& dot : dots_) {
        dot = stageart::MakeSprite("ui_aim_dot.png");
        // A missing picture makes AttachTo delete the guide, so a running guide has no null entry
        // in dots_.
        if (!dot) return false;
        dot->setVisible(false);
        addChild(dot);
    }
    scheduleUpdate();
    return true;
}

void AimGuide::update(float dt) {
    sinceRead_ += dt;
    // sinceRead_ starts at 1e9, so the first frame reads the option at once.
    if (sinceRead_ >= 1.f) {
        enabled_ = desktopsettings::AimGuide();
        sinceRead_ = 0.f;
    }
    const auto* w = dynamic_cast<const HelloWorld*>(getParent());
    const bool show = enabled_ && w && w->gun && w->isTouchEnabled() && !w->touchForbidden && !w->StageEnding() &&
                      !w->ReviveOffered();
    if (show) {
        Trace(*w);
    } else {
        dotsShown_ = 0;
        endsOnBall_ = false;
    }
    for (int i = 0; i < kMaxDots; ++i) dots_[i]->setVisible(i < dotsShown_);
}

// Walks the aim line in steps of a few points; a dot every kDotSpacing points.
void AimGuide::Trace(const HelloWorld& w) {
    const mc::Vec2 from = w.gun->getPosition();
    // Rotation 0 gives theta -90 degrees, so dx = 0 and dy = 1, straight up; rotation 90 gives dx
    // = 1 and dy = 0, to the right.
    const float theta = (w.gun->getRotation() - 90.f) * 3.14159265f / 180.f;
    const float dx = std::cos(theta), dy = -std::sin(theta);
    dotsShown_ = 0;
    endsOnBall_ = false;
    const float start = 50.f;  // clear of the gun's own picture
    for (float t = start; t < 1000.f; t += 6.f) {
        const mc::Vec2 p(from.x + dx * t, from.y + dy * t);
        if (p.x < 0.f || p.x > 800.f || p.y < 0.f || p.y > 480.f) break;
        for (const OnePathDesInfo& path : w.paths) {
            for (const BallDes& b : path.balls) {
                if (b.pos < 0 || size_t(b.pos) >= path.points.size()) continue;
                const mc::Vec2 c = path.points[size_t(b.pos)];
                const float ex = c.x - p.x, ey = c.y - p.y;
                if (ex * ex + ey * ey <= kHitDistance2) {
                    endsOnBall_ = true;
                    break;
                }
            }
            if (endsOnBall_) break;
        }
        if (endsOnBall_) break;
        const float along = t - start;
        // along grows by 6, so the test passes at 0, 18, 36 and so on; past kMaxDots the walk goes
        // on without dots and can still find a ball.
        if (std::fmod(along, kDotSpacing) < 6.f && dotsShown_ < kMaxDots) {
            mc::Node* dot = dots_[dotsShown_++];
            dot->setPosition(p);
            // The dots fade a little with distance.
            dot->setOpacity(uint8_t(230.f - std::min(150.f, along * 0.25f)));
        }
    }
}
