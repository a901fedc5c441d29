// The path resampling starts its search for the next point close to where it must lie; it has
// to give exactly the points of the plain search over every 2000th of the segment, on every road
// of every stage the game ships.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/FileUtils.h"
#include "stage/HelloWorld.h"

namespace {

// Works in float throughout, root included. The tests compare for equality, so a change of
// precision here could move the first step that reaches 1.0 by one.
float Distance(const mc::Vec2& a, const mc::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The plain search: every step from the segment's start.
std::vector<mc::Vec2> PlainResample(std::vector<mc::Vec2> in) {
    // Needs at least one point, as in[0] is read at once. From (0,0) to (1.5,0) a step is 0.00075,
    // so step 1334 is the first to reach 1.0 and gives x = 1.0005. The 0.4995 left is too short
    // for another point, so the end point is dropped.
    std::vector<mc::Vec2> out{in[0]};
    mc::Vec2 last = in[0];
    size_t j = 1;
    while (j < in.size()) {
        float d = Distance(last, in[j]);
        if (d > 1.f) {
            const mc::Vec2 a = in[j - 1];
            const mc::Vec2 b = in[j];
            bool found = false;
            for (int l = 1; l <= 2000 && !found; ++l) {
                mc::Vec2 c(a.x + (b.x - a.x) * float(l) / 2000.f, a.y + (b.y - a.y) * float(l) / 2000.f);
                if (Distance(c, last) >= 1.f) {
                    out.push_back(c);
                    last = c;
                    // The rest of the segment now starts at c and is cut into 2000 steps again, so
                    // steps get finer towards its end. j stays put, because a long segment yields
                    // many points.
                    in[j - 1] = c;
                    found = true;
                }
            }
            // Rounding can leave even the last step just under 1.0 although d is above it. Taking
            // b and moving on is what ends the loop then; otherwise the same search would repeat
            // for ever.
            if (!found) {
                out.push_back(b);
                last = b;
                ++j;
            }
        } else {
            // A point nearer than 1.0 is skipped without moving last, so the distance still counts
            // from the last point kept while the next segment starts at in[j]. That carries the
            // spacing round corners.
            if (d == 1.f) {
                out.push_back(in[j]);
                last = in[j];
            }
            ++j;
        }
    }
    return out;
}

TEST(Resample, GivesThePlainSearchsPointsOnEveryShippedRoad) {
    const std::vector<std::string> saved = mc::FileUtils::instance().getSearchPaths();
    const std::string assets = mc::FileUtils::defaultAssetsDir();
    mc::FileUtils::instance().setSearchPaths({assets, assets + "/data"});
    CConfigFileMgr& data = CConfigFileMgr::instance();
    data.ClearAll();
    ASSERT_EQ(data.LoadScenesConfig(), 1);
    ASSERT_EQ(data.LoadDailyBossSceneConfig(), 1);
    size_t roads = 0;
    size_t points = 0;
    for (int which : {0, 1}) {
        for (const auto& stage : data.GetSceneInfo(which)) {
            for (const auto& path : stage.second.paths) {
                for (const PathFrameDes& road : path.second.roads) {
                    std::vector<mc::Vec2> pts;
                    for (const PointDes& p : road.points) pts.emplace_back(float(p.x), float(p.y));
                    if (pts.size() < 2) continue;
                    // Must come before AveragePoints, which rewrites pts in place.
                    const std::vector<mc::Vec2> expected = PlainResample(pts);
                    HelloWorld::AveragePoints(pts);
                    ASSERT_EQ(pts.size(), expected.size()) << "stage " << stage.first;
                    for (size_t i = 0; i < pts.size(); ++i) {
                        ASSERT_EQ(pts[i].x, expected[i].x) << "stage " << stage.first << " point " << i;
                        ASSERT_EQ(pts[i].y, expected[i].y) << "stage " << stage.first << " point " << i;
                    }
                    ++roads;
                    points += pts.size();
                }
            }
        }
    }
    // Guards against passing on empty tables, where the loops above would compare nothing.
    EXPECT_GT(roads, 108u);
    EXPECT_GT(points, 108u * 1000u);
    data.ClearAll();
    mc::FileUtils::instance().setSearchPaths(saved);
}

// Short, long, slanted and nearly-one-point segments, where a search started too late would
// step over the first point that reaches 1.0.
TEST(Resample, GivesThePlainSearchsPointsOnAwkwardSegments) {
    // With an end at 1.0001, step 1999 gives 0.9996 and only step 2000 reaches 1.0. At length 2000
    // the very first step is exactly 1.0. The repeated (0,0) is a segment of no length.
    const std::vector<std::vector<mc::Vec2>> cases = {
        {{0, 0}, {1.0001f, 0}},       {{0, 0}, {1.5f, 0}},         {{0, 0}, {2000, 0}},
        {{13.3f, 7.7f}, {798.1f, 401.9f}}, {{400, 240}, {400.6f, 240.9f}, {401.9f, 241.2f}, {20, 470}},
        {{0, 0}, {0, 0}, {3, 4}, {3, 4.5f}, {-700, -300}},
    };
    for (const auto& c : cases) {
        std::vector<mc::Vec2> pts = c;
        const std::vector<mc::Vec2> expected = PlainResample(pts);
        HelloWorld::AveragePoints(pts);
        ASSERT_EQ(pts.size(), expected.size()) << c.size();
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].x, expected[i].x) << i;
            EXPECT_EQ(pts[i].y, expected[i].y) << i;
        }
    }
}

}  // namespace
