// Paths: resampling, building the run-time point arrays, road z-orders, angles and distances.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ActionInterval.h"
#include "stage/HelloWorld.h"
#include "stage/chain/ChainStep.h"
#include "ui/StageArt.h"

namespace {

// Both coordinates are negative, so a ball standing on a lead-in or tail point is outside the
// visible area.
const mc::Vec2 kOffScreen(-100.f, -100.f);

float Distance(const mc::Vec2& a, const mc::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Points come out between 1.0 and 1.0 + (segment length / 2000) apart; corners are kept
// within one point. Input points closer than 1.0 to the last output are skipped.
void HelloWorld::AveragePoints(std::vector<mc::Vec2>& points) {
    // With fewer than two points there is no segment to divide, and an empty list would break the
    // reads of in[0] and in.size() - 1 below.
    if (points.size() < 2) return;
    // The loop overwrites entries of this copy to move a segment's start forward, while the output
    // grows separately.
    std::vector<mc::Vec2> in = points;
    std::vector<mc::Vec2> out;
    out.reserve(in.size() * 4);
    out.push_back(in[0]);
    mc::Vec2 last = in[0];
    size_t j = 1;
    const size_t k = in.size() - 1;
    while (j <= k) {
        float d = Distance(last, in[j]);
        if (d > 1.f) {
            const mc::Vec2 a = in[j - 1];
            const mc::Vec2 b = in[j];
            bool found = false;
            // Stepping on from the last point itself, the distance grows by |b - a| / 2000 a step,
            // so no step more than a few short of 2000 / |b - a| can reach 1.0: start there.
            int first = 1;
            // For |b - a| = 10 the search starts at 2000 / 10 - 8 = 192, and step 200 is the one
            // that reaches 1.0. The shortcut holds only while a is the last output point; after a
            // skipped point the two differ and the search starts at 1.
            if (a.x == last.x && a.y == last.y) first = std::max(1, int(2000.f / Distance(a, b)) - 8);
            for (int l = first; l <= 2000; ++l) {
                mc::Vec2 c(a.x + (b.x - a.x) * float(l) / 2000.f, a.y + (b.y - a.y) * float(l) / 2000.f);
                if (Distance(c, last) >= 1.f) {
                    out.push_back(c);
                    last = c;
                    // The segment now starts at the new point and j stays, so the rest of the same
                    // segment is divided next. From (0,0) to (3,0) this gives x = 1.0005, then
                    // about 2.001; the end is then less than 1.0 away and is skipped.
                    in[j - 1] = c;
                    found = true;
                    break;
                }
            }
            // Rounding can leave the segment's end a hair under 1.0 away: take the end itself.
            if (!found) {
                out.push_back(b);
                last = b;
                ++j;
            }
        } else if (d == 1.f) {
            out.push_back(in[j]);
            last = in[j];
            ++j;
        } else {
            ++j;
        }
    }
    points.swap(out);
}

float HelloWorld::CalculateAngel(const mc::Vec2& from, const mc::Vec2& to, float current) {
    return chain::Facing(from, to, current);
}

float HelloWorld::CaculateDistanceBetween(const mc::Vec2& a, const mc::Vec2& b) { return Distance(a, b); }

// Differences lose their fraction before squaring: offsets of 3.9 and 4.2 give 9 + 16 = 25. The
// result is a squared distance, so compare it with a squared limit.
float HelloWorld::CaculateNoSqrtDistanceBetween(const mc::Vec2& a, const mc::Vec2& b) {
    int dx = int(a.x - b.x);
    int dy = int(a.y - b.y);
    return float(dx * dx + dy * dy);
}

void HelloWorld::BuildPath(const OnePathDes& des) {
    OnePathDesInfo path;
    std::vector<mc::Vec2> accumulated;
    for (const PathFrameDes& road : des.roads) {
        std::vector<mc::Vec2> pts;
        pts.reserve(road.points.size());
        for (const PointDes& p : road.points) pts.emplace_back(float(p.x), float(p.y));
        if (pts.size() >= 2) AveragePoints(pts);
        // The key is the index just past this road's last point in path.points, lead-in included.
        // Roads of 100 and 50 points get kPathLeadIn + 100 and kPathLeadIn + 150.
        int key = int(accumulated.size() + pts.size()) + kPathLeadIn;
        path.roadZOrders.emplace(key, road.zOrder);
        accumulated.insert(accumulated.end(), pts.begin(), pts.end());
    }
    path.points.assign(size_t(kPathLeadIn), kOffScreen);
    path.points.insert(path.points.end(), accumulated.begin(), accumulated.end());
    path.points.insert(path.points.end(), size_t(kPathTail), kOffScreen);

    // Stages are grouped by 18: stage 18 gives 1 and stage 19 gives 2.
    const int big = (stageId - 1) / 18 + 1;
    char hole[32];
    std::snprintf(hole, sizeof hole, "hole_%d.png", big);
    path.holePos = mc::Vec2(float(des.holeX), float(des.holeY));
    if (mc::Sprite* sprite = stageart::MakeSprite(hole)) {
        sprite->setPosition(path.holePos);
        // 54000 degrees in 600 seconds is 90 degrees a second, and 150 whole turns, so the repeat
        // starts without a visible jump.
        if (big == 6) sprite->runAction(mc::RepeatForever::create(mc::RotateBy::create(600.f, 54000.f)));
        addChild(sprite, 0);
    }
    if (holeEaterMode) {
        path.holeEaterLeft = 7;
        path.holeEaterSprite = stageart::MakeSprite("SpecialBall.png");
        if (path.holeEaterSprite) {
            path.holeEaterSprite->setPosition(path.holePos);
            addChild(path.holeEaterSprite, 1);
        }
    }
    // The path is prepared once its point array and z-orders are complete, and before it is moved
    // into paths; the local must not be read after that move.
    chain::PreparePath(path);
    paths.push_back(std::move(path));
}

int HelloWorld::RoadZOrder(const OnePathDesInfo& path, int pos) { return chain::ZOrderAt(path, pos); }

bool HelloWorld::CheckTypeInList(int value, const std::vector<int>& list) {
    for (int v : list) {
        if (v == value) return true;
    }
    return false;
}

bool HelloWorld::CheckNumberInArray(int value, const std::vector<int>& list) { return CheckTypeInList(value, list); }
