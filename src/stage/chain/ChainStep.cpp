// The chain step over path records; see ChainStep.h for the order of a frame and the invariants.
#include "stage/chain/ChainStep.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace chain {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Facing from one point to the next, clockwise: the stage's own angle rule (CalculateAngel).
float Facing(const mc::Vec2& from, const mc::Vec2& to, float current) {
    if (to.y == from.y && to.x == from.x) return current;
    if (to.y == from.y) return to.x > from.x ? 0.f : 180.f;
    if (to.x == from.x) return to.y >= from.y ? 270.f : 90.f;
    float base = 180.f;
    if (to.x > from.x) base = to.y > from.y ? 360.f : 0.f;
    return base - float(std::atan((to.y - from.y) / (to.x - from.x))) * 57.29747009277344f;
}

// Index of the held ball (heldBallId), searched from the rear; the front ball when it is gone.
int HeldIndex(const OnePathDesInfo& path) {
    for (int k = int(path.balls.size()) - 1; k >= 0; --k) {
        if (path.balls[size_t(k)].id == path.heldBallId) return k;
    }
    return 0;
}

}  // namespace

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
    };
    int heldFront = -1;
    int heldRear = -2;
    if (!path.chainFree) {
        const int held = HeldIndex(path);
        heldFront = FirstOfRun(balls, held, s);
        heldRear = LastOfRun(balls, held, s);
    }
    bool driverNext = true;
    int drivingGroup = 0;
    int behind = 0;
    int behindGroup = 0;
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
        if (k >= heldFront && k <= heldRear) {
            // Held by an insertion: the push moves these balls.
            behind = b.pos;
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
            // Forwards the balls in contact are pushed from where the driver stood; backwards
            // they follow where it went, or the rear ball would lag a whole frame's step behind.
            if (e < 0) behind = b.pos;
            driverNext = false;
            --k;
            continue;
        }
        if (Contains(path.erasingIds, b.id) || e * b.pos > e * (behind + s)) {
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
        behind = b.pos;
        behindGroup = b.group;
        --k;
    }
    return {};
}

// Balls moved in this fast-entry frame just behind ball `k`, which stays, give way to it: each
// stops S behind the ball ahead of it (never behind where it started). The visits of a fast
// entry are in walking order, rear first, so the balls right behind k are the latest visits.
static void GiveWay(std::vector<BallDes>& balls, int k, int s, const std::vector<Visit>& visits) {
    int j = k + 1;
    for (auto v = visits.rbegin(); v != visits.rend() && v->index == j && j < int(balls.size()); ++v, ++j) {
        const int limit = balls[size_t(j - 1)].pos - s;
        if (balls[size_t(j)].pos <= limit) return;
        balls[size_t(j)].pos = std::max(v->before, limit);
    }
}

bool FastEntryStep(OnePathDesInfo& path, int step, int s, int finishDistance, std::vector<Visit>& visits) {
    visits.clear();
    std::vector<BallDes>& balls = path.balls;
    if (balls[0].pos >= kPathLeadIn + finishDistance * s) {
        path.fastEntry = false;
        return true;
    }
    const int stopAt = path.chainFree ? -1 : LastOfRun(balls, HeldIndex(path), s);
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

PushResult PushStep(OnePathDesInfo& path, int s, int& index, std::vector<Visit>& visits) {
    visits.clear();
    std::vector<BallDes>& balls = path.balls;
    int k = -1;
    for (int m = int(balls.size()) - 1; m >= 0; --m) {
        if (balls[size_t(m)].id == path.heldBallId) {
            k = m;
            break;
        }
    }
    index = k;
    if (k < 0) return PushResult::Gone;
    int d = path.heldPos;
    bool moved = false;
    for (int m = k - 1; m >= 0; --m) {
        BallDes& b = balls[size_t(m)];
        d += s;
        if (b.pos >= d) break;
        visits.push_back({m, b.pos});
        b.pos = std::min(d, b.pos + kPushLimit);
        d = b.pos;
        moved = true;
    }
    if (k > 0 && balls[size_t(k - 1)].pos < path.heldPos + s) return PushResult::Waiting;
    CloseUp(path, k, s, visits);
    return moved ? PushResult::DoneMoved : PushResult::Done;
}

void CloseUp(OnePathDesInfo& path, int from, int s, std::vector<Visit>& visits) {
    std::vector<BallDes>& balls = path.balls;
    for (int k = from - 1; k >= 0; --k) {
        BallDes& ahead = balls[size_t(k)];
        const BallDes& behind = balls[size_t(k) + 1];
        if (ahead.pos - behind.pos < s) {
            visits.push_back({k, ahead.pos});
            ahead.pos = behind.pos + s;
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
    for (int k = f + 1; k < int(balls.size()); ++k) {
        if (balls[size_t(k)].pos < balls[size_t(k - 1)].pos - s - 3) break;
        visits.push_back({k, balls[size_t(k)].pos});
        balls[size_t(k)].pos = balls[size_t(k - 1)].pos - s;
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
    if (b < 0) return RollBackResult::Gone;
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
        if (balls[size_t(k)].pos > previousOld + s + 3) break;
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
        assert(balls[k].pos >= 0 && size_t(balls[k].pos) < path.points.size() && "a ball left its path");
        if (k == 0) continue;
        assert(balls[k - 1].pos >= balls[k].pos && "balls out of order along their path");
        assert((!free || balls[k - 1].pos - balls[k].pos >= spacing - kPushLimit) && "neighbours overlap");
    }
#else
    (void)path;
    (void)spacing;
#endif
}

}  // namespace chain
