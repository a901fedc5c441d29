// The built-in player (--autoplay). Once before every frame it looks at the running stage and,
// through the same queued touches a player makes, shoots the gun's colour at a run of that
// colour (leading moving balls and avoiding balls in the way), swaps when the other ball has
// the better target, makes pairs, collects award items or throws a ball away when nothing
// matches, presses an item button when a chain nears its hole, accepts the revive and presses
// OK on the end notice. Its skill (host/Autoplay.h) slows its eyes and hands to a person's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "host/Autoplay.h"
#include "host/AutoplayMenus.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "stage/guide/GuideLayer.h"

namespace {

constexpr float kShotSpeed = 20.f;  // points a frame; close enough for every gun
constexpr float kHit = 36.f;

struct Target {
    float score = -1.f;
    mc::Vec2 aim;
};

// What the player has decided and will do once its reaction time has passed.
struct Plan {
    enum Kind { None, Swap, Shoot } kind = None;
    long at = 0;      // frame of the tap
    mc::Vec2 tap;     // where (Shoot)
};

struct PlayerState {
    bool swapped = false;  // one swap between two shots
    long idle = 0;         // frames without a shot
    long waitOk = 0;
    long frame = 0;        // frames seen
    long lastTap = -1000;  // frame of the last shot or swap
    Plan plan;
};

PlayerState g_player;
AutoplayProfile g_profile = ProfileFor(AutoplaySkill::Expert);
bool g_declineRevive = false;
std::mt19937 g_aimRandom(1);

// A standard normal draw from the player's own generator (Box-Muller on 32-bit draws, so the
// same seed gives the same misses with any standard library).
float Gaussian() {
    const double u1 = (double(g_aimRandom()) + 1.0) / 4294967297.0;
    const double u2 = double(g_aimRandom()) / 4294967296.0;
    return float(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

void Tap(const mc::Vec2& p) {
    mc::Director& d = mc::Director::instance();
    d.queueTouch(mc::TouchPhase::Began, 0, p);
    d.queueTouch(mc::TouchPhase::Ended, 0, p);
}

bool Visible(const HelloWorld& w, const OnePathDesInfo& path, const BallDes& b) {
    if (b.pos <= kPathLeadIn + HelloWorld::ballSpacing() / 2 || b.pos >= path.holeStep()) return false;
    mc::Sprite* sprite = w.BallSprite(b.id);
    if (!sprite || !sprite->isVisible()) return false;
    const mc::Vec2 at = sprite->getPosition();
    if (at.x < 10.f || at.x > 790.f || at.y < 10.f || at.y > 470.f) return false;
    const HelloWorld::MaskDistance m = w.CaculateMinDistanceToNodes(at.x, at.y);
    return !(m.radius2 >= m.distance2 && m.zOrder >= sprite->getZOrder());
}

// Whether ball k moves with its path's speed: it is pushed from the rear of its group.
bool Moving(const OnePathDesInfo& path, int k) {
    const int s = HelloWorld::ballSpacing();
    for (size_t m = size_t(k) + 1; m < path.balls.size(); ++m) {
        if (path.balls[m].group != path.balls[size_t(k)].group) return true;
        if (path.balls[m - 1].pos - path.balls[m].pos > s + 1) return false;
    }
    return true;
}

// Where ball k will be when a shot from `from` reaches it, fired after the player's reaction
// time; a player short of the expert allows for only part of that travel.
mc::Vec2 Lead(const OnePathDesInfo& path, int k, const mc::Vec2& from) {
    const BallDes& b = path.balls[size_t(k)];
    mc::Vec2 at = path.points[size_t(b.pos)];
    if (!Moving(path, k) || path.fastEntry) return at;
    for (int i = 0; i < 3; ++i) {
        const float frames = HelloWorld::CaculateDistanceBetween(from, at) / kShotSpeed + 2.f +
                             float(g_profile.reactionFrames);
        int pos = b.pos + int(path.speed * frames * g_profile.leadFraction);
        if (pos >= path.holeStep()) pos = path.holeStep() - 1;
        at = path.points[size_t(pos)];
    }
    return at;
}

// No visible ball other than the run [first, last] of path l stands within a hit of the line
// from the muzzle to the aim before the aim itself.
bool ClearLine(const HelloWorld& w, const mc::Vec2& from, const mc::Vec2& aim, int l, int first, int last) {
    const mc::Vec2 d = aim - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1.f) return false;
    const mc::Vec2 u(d.x / length, d.y / length);
    for (int p = 0; p < int(w.paths.size()); ++p) {
        const OnePathDesInfo& path = w.paths[size_t(p)];
        for (int k = 0; k < int(path.balls.size()); ++k) {
            if (p == l && k >= first && k <= last) continue;
            const BallDes& b = path.balls[size_t(k)];
            mc::Sprite* sprite = w.BallSprite(b.id);
            if (!sprite || !sprite->isVisible() || b.pos <= kPathLeadIn) continue;
            const mc::Vec2 r = sprite->getPosition() - from;
            const float along = r.x * u.x + r.y * u.y;
            if (along < 0.f || along > length - 8.f) continue;
            const float across = std::fabs(r.x * u.y - r.y * u.x);
            if (across < kHit + 4.f) return false;
        }
    }
    return true;
}

// The best run of a colour to shoot at: longer runs and runs nearer the hole first.
Target Best(const HelloWorld& w, int colour) {
    Target best;
    if (colour <= 0) return best;
    const int s = HelloWorld::ballSpacing();
    const mc::Vec2 gun = w.gun->getPosition();
    const bool bouncing = w.sceneInfo && w.sceneInfo->backMoveAdd != 0;
    for (int l = 0; l < int(w.paths.size()) && l < 2; ++l) {
        const OnePathDesInfo& path = w.paths[size_t(l)];
        const int n = int(path.balls.size());
        for (int k = 0; k < n;) {
            int e = k;
            while (e + 1 < n && path.balls[size_t(e + 1)].type == path.balls[size_t(k)].type &&
                   path.balls[size_t(e)].pos - path.balls[size_t(e + 1)].pos <= s + 3) {
                ++e;
            }
            const int first = k;
            k = e + 1;
            if (path.balls[size_t(first)].type != colour) continue;
            const int len = e - first + 1;
            const int mid = (first + e) / 2;
            if (!Visible(w, path, path.balls[size_t(mid)])) continue;
            const float span = float(path.holeStep() - kPathLeadIn);
            const float progress = float(path.balls[size_t(mid)].pos - kPathLeadIn) / span;
            // A pair near the hole only pushes the chain on; where thrown-away balls bounce back
            // into the chains it is still the better shot.
            const bool nearHole = len < 2 && progress > 0.7f;
            if (nearHole && !bouncing) continue;
            mc::Vec2 aim = Lead(path, mid, gun);
            if (len % 2 == 0 && mid + 1 <= e) aim = (aim + Lead(path, mid + 1, gun)) * 0.5f;
            // With only a neighbour of the run in the way the shot may still go in beside the
            // run: worth less than a clear line, and only tried where a ball thrown away would
            // bounce back into the chains anyway.
            float weight = 1.f;
            if (!ClearLine(w, gun, aim, l, first, e)) {
                if (!bouncing || !ClearLine(w, gun, aim, l, first - 1, e + 1)) continue;
                weight = 0.3f;
            }
            const float score =
                weight * (nearHole ? 1.f : (len >= 2 ? 100.f * float(std::min(len, 4)) : 10.f) + 60.f * progress);
            if (score > best.score) {
                best.score = score;
                best.aim = aim;
            }
        }
    }
    return best;
}

// A direction with no ball in the way, to throw a ball off the screen.
bool ThrowAway(const HelloWorld& w, mc::Vec2& aim) {
    const mc::Vec2 gun = w.gun->getPosition();
    for (int a = 0; a < 360; a += 15) {
        const float r = float(a) * 3.14159265f / 180.f;
        const mc::Vec2 far = gun + mc::Vec2(std::cos(r), std::sin(r)) * 1000.f;
        if (ClearLine(w, gun, far, -1, 0, -1)) {
            aim = gun + mc::Vec2(std::cos(r), std::sin(r)) * 120.f;
            return true;
        }
    }
    return false;
}

// A tap point on the line to `aim` that is not close enough to the gun to swap its balls.
mc::Vec2 AwayFromGun(const mc::Vec2& gun, const mc::Vec2& aim) {
    const mc::Vec2 d = aim - gun;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length >= 80.f || length < 0.5f) return aim;
    return gun + d * (80.f / length);
}

// Whether a tap at p lands on one of the stage's buttons (items, pause, shop): the button takes
// it instead of the gun, and a button with nothing left opens the item mall.
bool OnButton(const HelloWorld& w, const mc::Vec2& p) {
    constexpr float kMargin = 6.f;
    for (mc::Node* child : w.getChildren()) {
        auto* menu = dynamic_cast<mc::Menu*>(child);
        if (!menu || !menu->isVisible()) continue;
        for (mc::Node* item : menu->getChildren()) {
            if (!item->isVisible()) continue;
            const mc::Size size = item->getContentSize();
            const mc::Vec2 a = item->convertToWorldSpace(mc::Vec2(0.f, 0.f));
            const mc::Vec2 b = item->convertToWorldSpace(mc::Vec2(size.width, size.height));
            if (p.x >= std::min(a.x, b.x) - kMargin && p.x <= std::max(a.x, b.x) + kMargin &&
                p.y >= std::min(a.y, b.y) - kMargin && p.y <= std::max(a.y, b.y) + kMargin) {
                return true;
            }
        }
    }
    return false;
}

// Where to tap to shoot at `aim`: the gun fires towards the touch, so any point on the ray from
// the gun will do; one clear of the gun's swap circle and of the buttons.
mc::Vec2 TapPoint(const HelloWorld& w, const mc::Vec2& aim) {
    const mc::Vec2 gun = w.gun->getPosition();
    const mc::Vec2 first = AwayFromGun(gun, aim);
    if (!OnButton(w, first)) return first;
    const mc::Vec2 d = aim - gun;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 0.5f) return first;
    const mc::Vec2 u(d.x / length, d.y / length);
    for (float r = 80.f; r < 1000.f; r += 8.f) {
        const mc::Vec2 p = gun + u * r;
        if (p.x < 0.f || p.x > 800.f || p.y < 0.f || p.y > 480.f) break;
        if (!OnButton(w, p)) return p;
    }
    return first;
}

// A combo award item lying in reach of a clear shot.
bool AwardItemAim(const HelloWorld& w, mc::Vec2& aim) {
    const mc::Vec2 gun = w.gun->getPosition();
    for (const NewItemOutLast& item : w.awardItems) {
        if (!item.sprite || item.sprite->getParent() != &w || item.sprite->numberOfRunningActions() > 0) continue;
        const mc::Vec2 at = item.sprite->getPosition();
        if (ClearLine(w, gun, at, -1, 0, -1)) {
            aim = at;
            return true;
        }
    }
    return false;
}

// Chains near their holes: press an item button that holds them back (back, stop, slow, bomb),
// at most once every five seconds.
bool UseItemButton(const HelloWorld& w) {
    static long quiet = 0;
    if (quiet > 0) {
        --quiet;
        return false;
    }
    if (!g_profile.usesItems || !w.itemMenu || !w.itemMenu->isVisible()) return false;
    bool danger = false;
    for (const OnePathDesInfo& p : w.paths) {
        danger = danger || (!p.balls.empty() && p.balls[0].pos >= int(p.points.size()) - 1600);
    }
    if (!danger) return false;
    for (int item : {6, 2, 1, 4}) {
        mc::Node* button = w.itemMenu->getChildByTag(item);
        // With none left the press would open the item mall instead.
        if (!button || !button->isVisible() || CGameStatusMgr::instance().GetNormalItemNum(item) < 1) continue;
        Tap(button->convertToWorldSpace(mc::Vec2(button->getContentSize().width / 2,
                                                 button->getContentSize().height / 2)));
        quiet = 300;
        return true;
    }
    return false;
}

// A lesson over the stage: once it points, touch what it points at (an item lesson points at an
// item button); its words run out by themselves.
bool FollowLesson(HelloWorld& w) {
    static long wait = 0;
    const GuideLayer* guide = GuideLayer::FindOn(w.getParent());
    if (!guide) {
        wait = 0;
        return false;
    }
    if ((guide->awaitTap || guide->kind == GuideLayer::kItemPointer) && ++wait > 45) {
        Tap(guide->target);
        wait = 0;
    }
    return true;
}

bool HandleMenus(HelloWorld& w) {
    if (w.ReviveOffered()) {
        // The revive button, or the close button when a loss must count as one.
        mc::Node* panel = w.getChildByTag(13579);
        if (panel && panel->getScale() >= 1.f) {
            const mc::Vec2 button = g_declineRevive ? mc::Vec2(427.f, 287.f)
                                                    : mc::Vec2(panel->getContentSize().width / 2, 119.f);
            Tap(panel->convertToWorldSpace(button));
        }
        return true;
    }
    if (w.getChildByTag(100001111 + 1000)) {
        // The end notice: wait until it has faded in, then press OK.
        if (++g_player.waitOk > 40) {
            Tap(mc::Vec2(400.f, 160.f));
            g_player.waitOk = 0;
        }
        return true;
    }
    g_player.waitOk = 0;
    return false;
}

// Frames with the gun ready that the player waits for a shot in the air before firing the
// next: long enough to see where it went in, short enough to keep up with two fast chains (a
// thrown-away ball on a bouncing stage may stay in the air for ever).
constexpr long kShotInAirWait = 8;

// A shot still on its way (briefly), an insertion or a roll-back.
bool Busy(const HelloWorld& w) {
    if (!w.flyingShots.empty() && g_player.idle < kShotInAirWait) return true;
    // Where shots bounce, a miss stays in the air until it hits: two at most at a time.
    if (w.sceneInfo && w.sceneInfo->backMoveAdd != 0 && w.flyingShots.size() >= 2) return true;
    for (const OnePathDesInfo& p : w.paths) {
        if (!p.chainFree || p.pushing || p.rollingBack) return true;
    }
    return false;
}

// The shot at `aim`, turned round the gun by the player's aiming error.
mc::Vec2 Miss(const mc::Vec2& gun, const mc::Vec2& aim) {
    if (g_profile.aimErrorDeg <= 0.f) return aim;
    const float a = Gaussian() * g_profile.aimErrorDeg * 3.14159265f / 180.f;
    const mc::Vec2 d = aim - gun;
    return gun + mc::Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// Looks at the stage and decides the next tap: a swap, an item button (pressed at once: it is
// a reflex at a warning), a shot at the best run, an award item, or a ball thrown away.
Plan Decide(HelloWorld& w) {
    Plan plan;
    plan.at = g_player.frame + g_profile.reactionFrames;
    const Target current = Best(w, w.gun->GetCurrentColor());
    const Target next = Best(w, w.gun->GetNextColor());
    if (g_profile.swaps && !g_player.swapped && next.score > current.score + 5.f) {
        plan.kind = Plan::Swap;
        return plan;
    }
    if (UseItemButton(w)) return plan;
    mc::Vec2 aim;
    if (current.score >= 0.f) {
        aim = current.aim;
    } else if (!AwardItemAim(w, aim)) {
        // Where shots bounce, a thrown-away ball flies until it hits a chain: one in the air
        // at a time, or they pile up into the chains.
        const bool bouncing = w.sceneInfo && w.sceneInfo->backMoveAdd != 0;
        if ((bouncing && !w.flyingShots.empty()) || !ThrowAway(w, aim)) return plan;
    }
    plan.kind = Plan::Shoot;
    plan.tap = TapPoint(w, Miss(w.gun->getPosition(), aim));
    return plan;
}

void Step() {
    ++g_player.frame;
    if (PlayMenusStep()) return;
    HelloWorld* w = HelloWorld::running();
    if (!w || !w->gun) return;
    if (HandleMenus(*w)) return;
    if (FollowLesson(*w)) return;
    // During the opening fast entry the balls race in; clearing a path then would leave it
    // waiting for a wave that only comes once that entry has ended.
    if (w->StageEnding() || w->touchForbidden || w->guideRunning || w->FeaturesHeld()) {
        g_player.plan = Plan();
        return;
    }
    if (!w->isScheduled(schedule_selector(HelloWorld::CheckCollisionScheduleSelector))) return;
    if (w->gun->AcquireShotStatus() != 0) {
        g_player.plan = Plan();
        return;
    }
    ++g_player.idle;
    if (g_player.plan.kind == Plan::None) {
        if (Busy(*w) && g_player.idle < 90) return;
        if (g_player.frame - g_player.lastTap < g_profile.minShotFrames) return;
        g_player.plan = Decide(*w);
        if (g_player.plan.kind == Plan::None) return;
    }
    if (g_player.frame < g_player.plan.at) return;
    const Plan plan = g_player.plan;
    g_player.plan = Plan();
    g_player.lastTap = g_player.frame;
    if (plan.kind == Plan::Swap) {
        Tap(w->gun->getPosition());
        g_player.swapped = true;
        return;
    }
    Tap(plan.tap);
    g_player.swapped = false;
    g_player.idle = 0;
}

}  // namespace

// How the numbers were chosen (60 frames a second, design points):
// - reaction: a person who knows the game needs about a third of a second from the gun being
//   ready to a deliberate tap (choice reaction plus pointing, 300-400 ms); a newcomer who still
//   reads the colours about 0.6 s.
// - aiming error: the chain is mostly 150-300 points from the gun; 1.5 degrees is 4-8 points
//   there, a quarter of a ball (touch and mouse taps at a moving target land within a few
//   points); 3.5 degrees, up to half a ball, often hits a neighbour instead.
// - firing rate: aimed taps come at about two a second when a player keeps up (0.5 s), one and
//   a quarter for a newcomer; the expert fires whenever the gun and its shot allow.
// - a person leads a moving chain by most of its travel (casual 0.8), a newcomer hardly (0.4);
//   the newcomer neither swaps nor presses item buttons.
AutoplayProfile ProfileFor(AutoplaySkill skill) {
    AutoplayProfile p;
    switch (skill) {
        case AutoplaySkill::Expert: break;
        case AutoplaySkill::Casual:
            p.reactionFrames = 20;
            p.aimErrorDeg = 1.5f;
            p.minShotFrames = 30;
            p.leadFraction = 0.8f;
            break;
        case AutoplaySkill::Novice:
            p.reactionFrames = 36;
            p.aimErrorDeg = 3.5f;
            p.minShotFrames = 48;
            p.leadFraction = 0.4f;
            p.swaps = false;
            p.usesItems = false;
            break;
    }
    return p;
}

void ConfigureAutoplay(AutoplaySkill skill, bool declineRevive, long seed) {
    g_profile = ProfileFor(skill);
    g_declineRevive = declineRevive;
    g_aimRandom.seed(uint32_t(seed) * 2654435761u + 12345u);
}

void AutoplayStep() { Step(); }
