// The chain step over path records; see ChainStep.h for the order of a frame and the invariants.
#include "stage/chain/ChainStep.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "common/Contains.h"

namespace chain {
namespace {

// Index of the ball with an id, searched from the rear, or -1.
int FindHeld(const std::vector<BallDes>& balls, int id) {
    for (int m = int(balls.size()) - 1; m >= 0; --m) {
        if (balls[size_t(m)].id == id) return m;
    }
    return -1;
}

// Index of the held ball (heldBallId), searched from the rear; the front ball when it is gone.
int HeldIndex(const OnePathDesInfo& path) {
    for (int k = int(path.balls.size()) - 1; k >= 0; --k) {
        if (path.balls[size_t(k)].id == path.heldBallId) return k;
    }
    return 0;
}

}  // namespace

float Facing(const mc::Vec2& from, const mc::Vec2& to, float current) {
    if (to.y == from.y && to.x == from.x) return current;
    if (to.y == from.y) return to.x > from.x ? 0.f : 180.f;
    if (to.x == from.x) return to.y >= from.y ? 270.f : 90.f;
    float base = 180.f;
    if (to.x > from.x) base = to.y > from.y ? 360.f : 0.f;
    return base - float(std::atan((to.y - from.y) / (to.x - from.x))) * 57.29747009277344f;
}

int LastOfRun(const std::vector<BallDes>& balls, int start, int spacing) {
    for (size_t k = size_t(start) + 1; k < balls.size(); ++k) {
        if (balls[k].pos < balls[k - 1].pos - spacing - 1) return int(k) - 1;
    }
    return int(balls.size()) - 1;
}

int FirstOfRun(const std::vector<BallDes>& balls, int n, int spacing) {
    for (int k = n; k >= 1; --k) {
        if (size_t(k) + 1 >= balls.size()) continue;
        if (balls[size_t(k)].pos > balls[size_t(k) + 1].pos + spacing + 20) return k + 1;
    }
    return 0;
}

void PreparePath(OnePathDesInfo& path) {
    const size_t n = path.points.size();
    path.pointAngles.assign(n, NAN);
    path.pointZOrders.assign(n, 1);
    const size_t first = size_t(kPathLeadIn);
    const size_t end = n >= size_t(kPathTail) ? n - size_t(kPathTail) : 0;
    for (size_t i = first; i < end; ++i) {
        // A ball on the first point faces the second; any other faces away from the point before.
        const mc::Vec2& from = i == first ? path.points[i] : path.points[i - 1];
        const mc::Vec2& to = i == first ? (i + 1 < end ? path.points[i + 1] : path.points[i]) : path.points[i];
        if (from.x != to.x || from.y != to.y) path.pointAngles[i] = Facing(from, to, 0.f);
    }
    if (path.roadZOrders.empty()) return;
    auto road = path.roadZOrders.begin();
    for (size_t i = 0; i < n; ++i) {
        while (road != path.roadZOrders.end() && road->first < int(i)) ++road;
        path.pointZOrders[i] = road == path.roadZOrders.end() ? path.roadZOrders.rbegin()->second : road->second;
    }
}

float AngleAt(const OnePathDesInfo& path, int pos, float current) {
    if (pos < 0 || size_t(pos) >= path.pointAngles.size()) return current;
    const float a = path.pointAngles[size_t(pos)];
    return std::isnan(a) ? current : a;
}

int ZOrderAt(const OnePathDesInfo& path, int pos) {
    if (pos >= 0 && size_t(pos) < path.pointZOrders.size()) return path.pointZOrders[size_t(pos)];
    if (path.roadZOrders.empty()) return 1;
    auto it = path.roadZOrders.lower_bound(pos);
    if (it == path.roadZOrders.end()) return path.roadZOrders.rbegin()->second;
    return it->second;
}

int SpeedRuleDelta(float speed, int c, bool reverse) {
    const int e = reverse ? -1 : 1;
    if (speed < 1.f) {
        const int q = int(speed * 10.f);
        return q * (c - 1) / 10 != q * c / 10 ? e : 0;
    }
    const int q = int(speed * 5.f);
    return q * (c - 1) / 10 != q * c / 10 ? 2 * e : 0;
}

// Balls moved in this frame just behind ball `k`, which stays, give way to it: each stops S
// behind the ball ahead of it (never behind where it started). Visits are in walking order,
// rear first, so the balls right behind k are the latest visits.
static void GiveWay(std::vector<BallDes>& balls, int k, int s, const std::vector<Visit>& visits) {
    int j = k + 1;
    for (auto v = visits.rbegin(); v != visits.rend() && v->index == j && j < int(balls.size()); ++v, ++j) {
        const int limit = balls[size_t(j - 1)].pos - s;
        if (balls[size_t(j)].pos <= limit) return;
        balls[size_t(j)].pos = std::max(v->before, limit);
    }
}

AdvanceOutcome AdvancePath(OnePathDesInfo& path, const AdvanceRules& r, std::vector<Visit>& visits) {
    visits.clear();
    ++path.frameCounter;
    std::vector<BallDes>& balls = path.balls;
    if (balls.empty()) return {};
    if (r.retreat && balls[0].pos <= kPathLeadIn) return {};
    const int s = r.spacing;
    const int e = r.reverse ? -1 : 1;
    const int holeStep = path.holeStep();
    const bool whole = r.wholeSpeed && path.speed >= 1.f;
    const int delta = whole ? 0 : SpeedRuleDelta(path.speed, path.frameCounter, r.reverse);
    const float wholeStep = path.speed * float(e);
    auto move = [&](BallDes& b) {
        if (whole) {
            b.pos = int(float(b.pos) + wholeStep);
        } else {
            b.pos += delta;
        }
        // A long chain driven back stops at the first step of the lead-in; the balls ahead
        // close up on it.
        if (b.pos < 0) b.pos = 0;
    };
    // The runs held by insertions: the one of heldBallId, and those still making room for
    // earlier insertions. At most a few; kept in a small fixed array.
    struct Run {
        int front, rear;
    };
    Run held[4];
    int heldRuns = 0;
    if (!path.chainFree) {
        const int k = HeldIndex(path);
        held[heldRuns++] = {FirstOfRun(balls, k, s), LastOfRun(balls, k, s)};
        for (int id : path.earlierHeldIds) {
            const int m = FindHeld(balls, id);
            if (m < 0) continue;
            const Run run{FirstOfRun(balls, m, s), LastOfRun(balls, m, s)};
            if (heldRuns < 4) {
                held[heldRuns++] = run;
            } else {
                held[3].front = std::min(held[3].front, run.front);
                held[3].rear = std::max(held[3].rear, run.rear);
            }
        }
    }
    auto isHeld = [&](int k) {
        for (int i = 0; i < heldRuns; ++i) {
            if (k >= held[i].front && k <= held[i].rear) return true;
        }
        return false;
    };
    bool driverNext = true;
    int drivingGroup = 0;
    int behind = 0;
    int behindGroup = 0;
    int lastPos = 0;  // where the ball walked before this one stands after its move
    for (int k = int(balls.size()) - 1; k >= 0;) {
        BallDes& b = balls[size_t(k)];
        visits.push_back({k, b.pos});
        if (r.holeEater && path.holeEaterLeft > 0 && b.pos >= holeStep - 24 && !r.retreat && !r.reverse) {
            return {AdvanceEvent::HoleEater, k};
        }
        if (b.pos >= holeStep) {
            if (r.atHoleLimit && !r.retreat && !r.declined) return {AdvanceEvent::ReviveOffer, k};
            if (!r.retreat && !r.reverse) return {AdvanceEvent::Swallowed, k};
        }
        if (whole && e > 0 && lastPos + s > b.pos && (isHeld(k) || (!driverNext && Contains(path.erasingIds, b.id)))) {
            // A ball that keeps to its own step (held by an insertion, or under a recoil) is not
            // pushed by a drain: the balls just moved that would run into it stop behind it.
            const Visit self = visits.back();
            visits.pop_back();
            GiveWay(balls, k, s, visits);
            visits.push_back(self);
        }
        if (isHeld(k)) {
            // Held by an insertion: the push moves these balls.
            behind = b.pos;
            lastPos = b.pos;
            behindGroup = b.group;
            --k;
            continue;
        }
        if (driverNext) {
            if (Contains(path.erasingIds, b.id)) return {};
            drivingGroup = b.group;
            behind = b.pos;
            behindGroup = b.group;
            move(b);
            lastPos = b.pos;
            // Forwards the balls in contact are pushed from where the driver stood; backwards
            // they follow where it went, or the rear ball would lag a whole frame's step behind.
            if (e < 0) behind = b.pos;
            driverNext = false;
            --k;
            continue;
        }
        // With the whole speed added at once (a decided stage drains at 48 times the speed) the
        // ball behind may move further than the gap: a ball it would run into is pushed too.
        const bool runInto = whole && e > 0 && lastPos + s > b.pos;
        if (Contains(path.erasingIds, b.id) || (e * b.pos > e * (behind + s) && !runInto)) {
            int m = k;
            while (m >= 0 && balls[size_t(m)].group == drivingGroup) --m;
            if (m < 0) return {};
            k = m;
            driverNext = true;
            continue;
        }
        if (e > 0 && b.group != behindGroup) {
            for (BallDes& other : balls) {
                if (other.group == behindGroup) other.group = b.group;
            }
            drivingGroup = b.group;
        }
        move(b);
        if (b.pos < behind + s) b.pos = behind + s;
        if (runInto && b.pos < lastPos + s) b.pos = lastPos + s;
        behind = b.pos;
        lastPos = b.pos;
        behindGroup = b.group;
        --k;
    }
    return {};
}

bool FastEntryStep(OnePathDesInfo& path, int step, int s, int finishDistance, std::vector<Visit>& visits) {
    visits.clear();
    std::vector<BallDes>& balls = path.balls;
    if (balls[0].pos >= kPathLeadIn + finishDistance * s) {
        path.fastEntry = false;
        return true;
    }
    int stopAt = path.chainFree ? -1 : LastOfRun(balls, HeldIndex(path), s);
    if (!path.chainFree) {
        for (int id : path.earlierHeldIds) {
            const int m = FindHeld(balls, id);
            if (m >= 0) stopAt = std::max(stopAt, LastOfRun(balls, m, s));
        }
    }
    const int rear = int(balls.size()) - 1;
    int prevBefore = 0;
    bool prevMoved = false;
    for (int k = rear; k > stopAt; --k) {
        BallDes& b = balls[size_t(k)];
        const int before = b.pos;
        bool moves = true;
        if (k != rear && b.group == balls[size_t(k + 1)].group) moves = prevMoved && b.pos - prevBefore <= s;
        if (moves) {
            b.pos += step;
            visits.push_back({k, before});
        } else {
            GiveWay(balls, k, s, visits);
        }
        prevBefore = before;
        prevMoved = moves;
    }
    // The held segment stays where the insertion holds it.
    if (stopAt >= 0) GiveWay(balls, stopAt, s, visits);
    return false;
}

// The push makes room for each ball still waiting for it (the inserted ball, and earlier ones
// whose room a newer insertion interrupted): from that ball towards the front, every ball
// closer than S to the ball behind it moves towards S ahead of it, at most 8 steps a frame.
// With one insertion that is exactly the room for the new ball.
PushResult PushStep(OnePathDesInfo& path, int s, int& index, std::vector<Visit>& visits) {
    visits.clear();
    std::vector<BallDes>& balls = path.balls;
    // Earlier held balls that are gone have nothing left to wait for.
    auto& earlier = path.earlierHeldIds;
    earlier.erase(std::remove_if(earlier.begin(), earlier.end(),
                                 [&](int id) { return FindHeld(balls, id) < 0 || id == path.heldBallId; }),
                  earlier.end());
    int k = FindHeld(balls, path.heldBallId);
    if (k < 0 && !earlier.empty()) {
        // The inserted ball went (erased by an item): the push goes on for the earlier ones.
        path.heldBallId = earlier.back();
        earlier.pop_back();
        k = FindHeld(balls, path.heldBallId);
        path.heldPos = balls[size_t(k)].pos;
    }
    index = k;
    if (k < 0) return PushResult::Gone;
    const int last = int(path.points.size()) - 1;
    bool moved = false;
    bool pending = false;
    // One walk from the rear-most ball waiting for room towards the front, so that no ball moves
    // twice in a frame; it ends at the first ball already S ahead of the one behind it once it is
    // past the front-most waiting ball.
    int rearHeld = k;
    int frontHeld = k;
    for (int id : earlier) {
        const int m = FindHeld(balls, id);
        rearHeld = std::max(rearHeld, m);
        frontHeld = std::min(frontHeld, m);
    }
    for (int m = rearHeld - 1; m >= 0; --m) {
        BallDes& b = balls[size_t(m)];
        const int target = std::min(balls[size_t(m) + 1].pos + s, last);
        if (b.pos >= target) {
            if (m < frontHeld) break;
            continue;
        }
        visits.push_back({m, b.pos});
        b.pos = std::min(target, b.pos + kPushLimit);
        moved = true;
        if (b.pos < target) pending = true;
    }
    if (pending) return PushResult::Waiting;
    earlier.clear();
    CloseUp(path, k, s, visits);
    return moved ? PushResult::DoneMoved : PushResult::Done;
}

bool PushRoomMade(const OnePathDesInfo& path, int s) {
    if (!path.pushing) return true;
    const std::vector<BallDes>& balls = path.balls;
    const int last = int(path.points.size()) - 1;
    auto runMade = [&](int id) {
        const int k = FindHeld(balls, id);
        return k <= 0 || balls[size_t(k) - 1].pos >= std::min(balls[size_t(k)].pos + s, last);
    };
    if (!runMade(path.heldBallId)) return false;
    for (int id : path.earlierHeldIds) {
        if (!runMade(id)) return false;
    }
    return true;
}

void CloseUp(OnePathDesInfo& path, int from, int s, std::vector<Visit>& visits) {
    std::vector<BallDes>& balls = path.balls;
    for (int k = from - 1; k >= 0; --k) {
        BallDes& ahead = balls[size_t(k)];
        const BallDes& behind = balls[size_t(k) + 1];
        const int target = std::min(behind.pos + s, int(path.points.size()) - 1);
        if (ahead.pos < target) {
            visits.push_back({k, ahead.pos});
            ahead.pos = target;
        }
    }
}

RecoilResult RecoilStep(OnePathDesInfo& path, int s, std::vector<Visit>& visits) {
    visits.clear();
    if (path.recoilSpeed <= 0) return RecoilResult::Over;
    if (!path.chainFree) return RecoilResult::Waiting;
    std::vector<BallDes>& balls = path.balls;
    int f = -1;
    for (int k = 0; k < int(balls.size()); ++k) {
        if (Contains(path.erasingIds, balls[size_t(k)].id)) {
            f = k;
            break;
        }
    }
    if (f < 0) return RecoilResult::Over;
    while (f > 0 && balls[size_t(f - 1)].pos <= balls[size_t(f)].pos + s + 3) --f;
    if (path.recoilTicks >= 3) {
        path.recoilSpeed -= 1;
        path.recoilTicks = 0;
        if (path.recoilSpeed <= 0) return RecoilResult::Over;
    }
    visits.push_back({f, balls[size_t(f)].pos});
    balls[size_t(f)].pos -= path.recoilSpeed;
    int end = f + 1;
    for (; end < int(balls.size()); ++end) {
        if (balls[size_t(end)].pos < balls[size_t(end - 1)].pos - s - 3) break;
        visits.push_back({end, balls[size_t(end)].pos});
        balls[size_t(end)].pos = balls[size_t(end - 1)].pos - s;
    }
    // The segment's rear end never goes back past the first step of the lead-in.
    if (balls[size_t(end - 1)].pos < 0) {
        const int shift = std::min(-balls[size_t(end - 1)].pos, path.recoilSpeed);
        for (int k = f; k < end; ++k) balls[size_t(k)].pos = std::max(0, balls[size_t(k)].pos + shift);
    }
    path.erasingIds.clear();
    const int group = balls[size_t(f)].group;
    path.erasingIds.push_back(balls[size_t(f)].id);
    for (int k = f + 1; k < int(balls.size()); ++k) {
        if (balls[size_t(k)].pos < balls[size_t(k - 1)].pos - s - 2) break;
        balls[size_t(k)].group = group;
        path.erasingIds.push_back(balls[size_t(k)].id);
    }
    ++path.recoilTicks;
    return RecoilResult::Moved;
}

RollBackResult RollBackStep(OnePathDesInfo& path, int s, float frameFactor, int& index, std::vector<Visit>& visits) {
    visits.clear();
    std::vector<BallDes>& balls = path.balls;
    int b = -1;
    for (int k = 0; k + 1 < int(balls.size()); ++k) {
        if (balls[size_t(k)].id == path.rollBackId) b = k;
    }
    index = b;
    // A segment that has reached the hole is being swallowed: it rolls back no more.
    if (b < 0 || balls[size_t(b)].pos >= path.holeStep()) return RollBackResult::Gone;
    if (!path.chainFree) {
        // An insertion in the rolling segment pushes it forward: the roll-back waits for it.
        const int held = FindHeld(balls, path.heldBallId);
        if (held >= 0 && held <= b + 1) return RollBackResult::Waiting;
        for (int id : path.earlierHeldIds) {
            const int m = FindHeld(balls, id);
            if (m >= 0 && m <= b + 1) return RollBackResult::Waiting;
        }
    }
    // A gap of zero or less means contact: a shot that went in behind ball b has filled it, and
    // stepping by a negative gap would throw the segment forward.
    if (balls[size_t(b + 1)].pos + s >= balls[size_t(b)].pos) return RollBackResult::Contact;
    const int n = path.rollBackTicks / 4;
    ++path.rollBackTicks;
    path.rollBackSpeed = n > 2 ? n - 1 : 0;
    const int gap = balls[size_t(b)].pos - balls[size_t(b + 1)].pos - s;
    const int step = std::min(gap, int(float(path.rollBackSpeed) * frameFactor));
    int previousOld = balls[size_t(b)].pos;
    visits.push_back({b, balls[size_t(b)].pos});
    balls[size_t(b)].pos -= step;
    for (int k = b - 1; k >= 0; --k) {
        // Balls past the hole stay in it (they pile up there, in no order).
        if (balls[size_t(k)].pos > previousOld + s + 3 || balls[size_t(k)].pos >= path.holeStep()) break;
        previousOld = balls[size_t(k)].pos;
        visits.push_back({k, balls[size_t(k)].pos});
        balls[size_t(k)].pos -= step;
    }
    return balls[size_t(b + 1)].pos + s == balls[size_t(b)].pos ? RollBackResult::Contact : RollBackResult::Moving;
}

void CheckPath(const OnePathDesInfo& path, int spacing) {
#ifndef NDEBUG
    const std::vector<BallDes>& balls = path.balls;
    const bool free = path.chainFree && !path.pushing;
    for (size_t k = 0; k < balls.size(); ++k) {
        const bool inside = balls[k].pos >= 0 && size_t(balls[k].pos) < path.points.size();
        // Balls past the hole are swallowed one a frame (a drained chain runs in at 48 steps a
        // frame and piles up there, and a roll-back may take the ball ahead back out of the
        // pile); order and spacing hold between balls short of the hole.
        const bool pile = k > 0 && (balls[k - 1].pos >= path.holeStep() || balls[k].pos >= path.holeStep());
        const bool ordered = k == 0 || pile || balls[k - 1].pos >= balls[k].pos;
        const bool spaced = k == 0 || !free || pile || balls[k - 1].pos - balls[k].pos >= spacing - kPushLimit;
        if (inside && ordered && spaced) continue;
        // Say where: the balls around the fault, front first.
        std::fprintf(stderr, "chain fault at ball %zu (id %d):", k, balls[k].id);
        for (size_t j = k >= 3 ? k - 3 : 0; j < balls.size() && j <= k + 3; ++j) {
            std::fprintf(stderr, " [%d %d g%d]", balls[j].id, balls[j].pos, balls[j].group);
        }
        std::fprintf(stderr, " chainFree %d pushing %d held %d recoil %d rollback %d hole %d\n", int(path.chainFree),
                     int(path.pushing), path.heldBallId, int(path.recoiling), int(path.rollingBack), path.holeStep());
        assert(inside && "a ball left its path");
        assert(ordered && "a ball passed the one ahead of it");
        assert(spaced && "two free balls stand closer than a push allows");
        break;
    }
#else
    (void)path;
    (void)spacing;
#endif
}

}  // namespace chain
