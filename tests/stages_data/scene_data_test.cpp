// The shipped stage tables, loaded through the game's own loader, checked against the stage design
// rules: every stage loads, its roads stay on screen and out of the heads-up band, the gun stands
// clear of every road, bridges sit on crossings, and big stage 1 has every target kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/FileUtils.h"

namespace {

// The absolute path built from MC_SOURCE_DIR lets the tests find the shipped files from whatever
// directory they run in. FileExists and PngSize prepend it themselves; the game's loader gets it
// through the search paths in SetUp.
const std::string kAssets = std::string(MC_SOURCE_DIR) + "/assets";

// A road point in double precision. It carries its road's z-order, because flattening a path into
// one list would otherwise lose which road each point came from, and the bridge test needs that.
struct Pt {
    double x, y;
    int z;
};

// Every road point of a path in order, with its road's z-order.
std::vector<Pt> RoadPoints(const OnePathDes& path) {
    std::vector<Pt> out;
    // Roads are laid end to end, so the gap between one road's last point and the next road's
    // first counts as a segment in the distance and length helpers.
    for (const PathFrameDes& road : path.roads)
        for (const PointDes& p : road.points) out.push_back({double(p.x), double(p.y), road.zOrder});
    return out;
}

// Projects the point onto the line through a and b, then clamps to the segment. With a (0,0) and b
// (10,0), the point (5,3) gives t = 50/100 = 0.5 and distance 3; the point (14,3) gives t = 1.4,
// clamped to 1, and distance 5 from b.
double SegmentDistance(double px, double py, const Pt& a, const Pt& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Two equal points, as where one road starts on the end of another, give len2 = 0; t = 0 then
    // measures to a instead of dividing by zero.
    double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Measures to the segments and not just the listed points. With fewer than two points there is no
// segment and the result stays 1e9, which satisfies every minimum distance, so callers must make
// sure a path has points.
double DistanceToPath(double x, double y, const std::vector<Pt>& pts) {
    double best = 1e9;
    for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistance(x, y, pts[i - 1], pts[i]));
    return best;
}

double Length(const std::vector<Pt>& pts) {
    double sum = 0;
    for (size_t i = 1; i < pts.size(); ++i) sum += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    return sum;
}

bool FileExists(const std::string& name) { return std::filesystem::exists(kAssets + "/" + name); }

// Loads both stage tables afresh for every test. The file utilities and the config manager are
// shared by the whole test program, so whatever is changed here has to be put back in TearDown.
class StageDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Save the old paths before replacing them, and replace them before loading: the loaders
        // find their tables through these paths.
        saved_ = mc::FileUtils::instance().getSearchPaths();
        mc::FileUtils::instance().setSearchPaths({kAssets + "/data", kAssets});
        CConfigFileMgr::instance().ClearAll();
        // The results are kept and not checked here; BothTablesLoadWithStagesNumberedFromOne
        // asserts them. Loops over an empty table visit nothing and pass, so when a load fails
        // that test's message is the one to read first.
        normalLoaded_ = CConfigFileMgr::instance().LoadScenesConfig();
        dailyLoaded_ = CConfigFileMgr::instance().LoadDailyBossSceneConfig();
    }
    void TearDown() override {
        CConfigFileMgr::instance().ClearAll();
        mc::FileUtils::instance().setSearchPaths(saved_);
    }
    const std::map<int, SceneInfo>& Normal() { return CConfigFileMgr::instance().GetSceneInfo(0); }
    const std::map<int, SceneInfo>& Daily() { return CConfigFileMgr::instance().GetSceneInfo(1); }
    // Both tables, for the rules every stage keeps.
    std::vector<std::pair<std::string, const SceneInfo*>> All() {
        // The pointers lead into the manager's own maps and hold only until the next ClearAll or
        // reload. The labels are more than trace text: the road length rule reads the stage number
        // back out of "stage N".
        std::vector<std::pair<std::string, const SceneInfo*>> out;
        for (const auto& [id, s] : Normal()) out.push_back({"stage " + std::to_string(id), &s});
        for (const auto& [id, s] : Daily()) out.push_back({"daily stage " + std::to_string(id), &s});
        return out;
    }

    int normalLoaded_ = 0;
    int dailyLoaded_ = 0;

private:
    std::vector<std::string> saved_;
};

TEST_F(StageDataTest, BothTablesLoadWithStagesNumberedFromOne) {
    ASSERT_EQ(normalLoaded_, 1);
    ASSERT_EQ(dailyLoaded_, 1);
    // Eighteen stages make one complete big stage; the tests that call Normal().at(1) to at(18)
    // depend on it.
    ASSERT_GE(Normal().size(), 18u);
    EXPECT_FALSE(Daily().empty());
    // A std::map walks its keys in ascending order, so matching them against a running counter
    // proves that the ids start at 1 and have no gap.
    int expect = 1;
    for (const auto& entry : Normal()) EXPECT_EQ(entry.first, expect++);
    EXPECT_LE(Normal().rbegin()->first, 108);
}

TEST_F(StageDataTest, EveryStageHasOneOrTwoPathsWithWavesForEach) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        size_t n = s->paths.size();
        EXPECT_TRUE(n == 1 || n == 2);
        // These three lists run in parallel with the paths, one entry per path, so their lengths
        // have to agree.
        EXPECT_EQ(s->target.ballOut.size(), n);
        EXPECT_EQ(s->target.ballOutDisCondition.size(), n);
        EXPECT_EQ(s->target.fastSpeedDis.size(), n);
        for (const auto& waves : s->target.ballOut) EXPECT_FALSE(waves.empty());
        EXPECT_GE(s->ballSeq.size(), 3u);
        EXPECT_LE(s->ballSeq.size(), 7u);  // six colours at most, plus a bird or coin ball
        EXPECT_FALSE(s->randomAwardItems.empty()) << "the chest draws from this list";
        EXPECT_FALSE(s->awards.empty());
        EXPECT_GT(s->target.ballSpeed, 0.f);
        EXPECT_LE(s->target.ballSpeed, 2.f);
    }
}

TEST_F(StageDataTest, RoadsStayOnScreenBelowTheBandAndClearOfTheGun) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        for (const auto& [pid, path] : s->paths) {
            SCOPED_TRACE("path " + std::to_string(pid));
            std::vector<Pt> pts = RoadPoints(path);
            // Asserted, not expected: the distance check below would pass on a single point, and
            // pts.back() needs a non-empty list.
            ASSERT_GE(pts.size(), 2u);
            for (const Pt& p : pts) {
                EXPECT_TRUE(p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480) << p.x << "," << p.y;
                EXPECT_LE(p.y, 430) << "road in the heads-up band at x " << p.x;
            }
            // Measured to the road's centre line, including the stretches between listed points.
            EXPECT_GE(DistanceToPath(s->gunPosX, s->gunPosY, pts), 70.0);
            double len = Length(pts);
            // Later big stages have shorter paths; two paths share the work.
            bool later = name.rfind("stage ", 0) == 0 && std::stoi(name.substr(6)) > 18;
            // The two-path limit is chosen first, whatever the stage number. "stage 19" parses to
            // 19 and may go down to 1600; "daily stage 19" does not begin with "stage ", so with
            // one path it needs the full 2000.
            EXPECT_GE(len, s->paths.size() == 2 ? 1150.0 : later ? 1600.0 : 2000.0);
            EXPECT_LE(len, 6000.0);
            // The hole is the last road point, well inside the screen.
            EXPECT_EQ(path.holeX, pts.back().x);
            EXPECT_EQ(path.holeY, pts.back().y);
            EXPECT_TRUE(path.holeX >= 60 && path.holeX <= 740 && path.holeY >= 50 && path.holeY <= 390);
        }
    }
}

// The game resamples a segment in steps of its length / 2000, so a step overshoots one point by up
// to that much: segments past 40 would space the balls more than 2 % wider than elsewhere.
TEST_F(StageDataTest, RoadSegmentsAreShortEnoughForEvenBallSpacing) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        for (const auto& [pid, path] : s->paths) {
            for (const PathFrameDes& road : path.roads) {
                // Works road by road, so the joint between two roads is not measured here.
                for (size_t i = 1; i < road.points.size(); ++i) {
                    const PointDes& a = road.points[i - 1];
                    const PointDes& b = road.points[i];
                    EXPECT_LE(std::hypot(double(b.x - a.x), double(b.y - a.y)), 40.0)
                        << "path " << pid << " at " << a.x << "," << a.y;
                }
            }
        }
    }
}

// Width and height from a PNG file's header; (0, 0) when it cannot be read.
std::pair<int, int> PngSize(const std::string& name) {
    std::ifstream in(kAssets + "/" + name, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // which puts the width at byte 16 and the height at byte 20. These 24 bytes are all that is
    // needed.
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
    // PNG stores integers with the high byte first: the bytes 0, 0, 1, 44 give 256 + 44 = 300. The
    // array is unsigned so that bytes above 127 do not turn negative.
    auto be32 = [&](int at) { return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]); };
    return {be32(16), be32(20)};
}

// A screen rectangle that roads must avoid. DistanceToBox needs x0 <= x1 and y0 <= y1.
struct Box {
    const char* what;
    double x0, y0, x1, y1;
    bool countedTargetsOnly;
};

// On each axis at most one of the two differences is positive, and 0 wins between the edges. For a
// box from (100,50) to (200,80), the point (90,60) gives dx = 10, dy = 0 and distance 10; a point
// inside gives 0.
double DistanceToBox(double x, double y, const Box& b) {
    double dx = std::max({b.x0 - x, 0.0, x - b.x1});
    double dy = std::max({b.y0 - y, 0.0, y - b.y1});
    return std::hypot(dx, dy);
}

// Road centres at most every 2 points, so no stretch between two file points goes unchecked.
std::vector<Pt> Sampled(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    for (size_t i = 1; i < pts.size(); ++i) {
        // A segment 10 long is cut into 5 steps of 2. The minimum of 1 keeps very short or
        // zero-length segments in the list and avoids dividing by zero.
        int n = std::max(1, int(std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y) / 2));
        // k stops before n, so a point shared by two segments is added once, by the segment that
        // starts there.
        for (int k = 0; k < n; ++k)
            out.push_back({pts[i - 1].x + (pts[i].x - pts[i - 1].x) * k / n,
                           pts[i - 1].y + (pts[i].y - pts[i - 1].y) * k / n, pts[i].z});
    }
    return out;
}

TEST_F(StageDataTest, RoadsKeepClearOfTheHeadsUpDisplay) {
    // SetUp loads only the stage tables, so the item buttons have to be loaded here.
    ASSERT_EQ(CConfigFileMgr::instance().LoadNormalItemsConfig(), 1);
    std::vector<Box> boxes;
    // The item buttons where "NormalItem.xml" puts them, at their scale.
    for (const auto& [id, item] : CConfigFileMgr::instance().GetNormalItemInfo()) {
        auto [w, h] = PngSize(item.image1);
        // An unreadable picture reports width 0 and would shrink the button's box to nothing,
        // letting roads through unnoticed.
        ASSERT_GT(w, 0) << item.image1;
        double hw = w * item.scale / 2, hh = h * item.scale / 2;
        boxes.push_back({"an item button", item.posX - hw, item.posY - hh, item.posX + hw, item.posY + hh, false});
    }
    // The gun's energy bar (anchor (0.5, 0) at (773, 168)) and a counted target's counter
    // (scaled 1.2 x 0.9 round (135, 415)).
    auto [bw, bh] = PngSize("ui_game_power.png");
    boxes.push_back({"the energy bar", 773 - bw / 2.0, 168, 773 + bw / 2.0, 168.0 + bh, false});
    auto [cw, ch] = PngSize("ui_Special_Target_Bg.png");
    // Half of the 1.2 and 0.9 scales gives the factors 0.6 and 0.45 on either side of the centre.
    boxes.push_back({"the target counter", 135 - cw * 0.6, 415 - ch * 0.45, 135 + cw * 0.6, 415 + ch * 0.45, true});
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        // The same three kinds for which TargetsHaveWhatTheyCount demands a number to save, kill
        // or collect.
        bool counted = s->type == 3 || s->type == 4 || s->type == 7;
        for (const auto& entry : s->paths) {
            std::vector<Pt> pts = Sampled(RoadPoints(entry.second));
            for (const Box& b : boxes) {
                if (b.countedTargetsOnly && !counted) continue;
                double best = 1e9;
                // The first points may come in from the screen edge beside a box.
                for (size_t i = 40; i < pts.size(); ++i) best = std::min(best, DistanceToBox(pts[i].x, pts[i].y, b));
                // The distance runs from the road's centre line, so the margin has to leave room
                // for the ball's own width.
                EXPECT_GE(best, 17.0) << "a ball would roll under " << b.what;
            }
        }
    }
}

TEST_F(StageDataTest, PicturesExistAndBridgesSitOnCrossings) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileExists(s->stage)) << s->stage;
        for (const MaskInfo& m : s->masks) {
            SCOPED_TRACE(m.path);
            EXPECT_TRUE(FileExists(m.path));
            EXPECT_GT(m.circle, 0);
            // A road under the bridge (z below the mask) and one over it (z above) both pass inside.
            bool under = false, over = false;
            // Every path is searched with the same two flags, so a bridge may span one path
            // crossing itself or two different paths. Only listed road points count, so each road
            // needs a point inside the circle.
            for (const auto& entry : s->paths)
                for (const Pt& p : RoadPoints(entry.second))
                    if (std::hypot(p.x - m.posX, p.y - m.posY) <= m.circle) {
                        // A road at the mask's own z-order counts as neither: with a mask at 5,
                        // roads at 4 and 6 pass, while 4 and 5 fail.
                        under = under || p.z < m.zOrder;
                        over = over || p.z > m.zOrder;
                    }
            EXPECT_TRUE(under && over);
        }
    }
}

TEST_F(StageDataTest, DecorationsStonesAndChestsStayOffTheRoads) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        std::vector<std::vector<Pt>> paths;
        for (const auto& entry : s->paths) paths.push_back(RoadPoints(entry.second));
        // Clearance is to the nearest of the stage's paths, so an object beside one road is still
        // checked against the other.
        auto clearance = [&](double x, double y) {
            double best = 1e9;
            for (const auto& pts : paths) best = std::min(best, DistanceToPath(x, y, pts));
            return best;
        };
        for (const SourceInfo& d : s->sources) EXPECT_GE(clearance(d.posX, d.posY), 50.0) << d.path;
        for (const ItemLikeStoneInfo& st : s->stones) EXPECT_GE(clearance(st.posX, st.posY), 40.0);
        for (const ItemLikeStoneInfo& c : s->randomAwardItems) EXPECT_GE(clearance(c.posX, c.posY), 28.0);
        // The number of stones asked for may not exceed the number of places listed for them.
        EXPECT_GE(s->stones.size(), size_t(s->other.stoneNum));
    }
}

// The colours a stage can ever show: its BallSeq and every listed wave.
std::set<int> Colours(const SceneInfo& s) {
    // The set merges repeats and also holds the special values 20 and 21, which the target checks
    // look up.
    std::set<int> out(s.ballSeq.begin(), s.ballSeq.end());
    for (const auto& waves : s.target.ballOut)
        for (const BallOutDes& w : waves) out.insert(w.nums.begin(), w.nums.end());
    return out;
}

TEST_F(StageDataTest, TargetsHaveWhatTheyCount) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        std::set<int> colours = Colours(*s);
        switch (s->type) {
            case 1: EXPECT_GT(s->other.killBossId, 0); EXPECT_FALSE(s->other.killBossAttackSeq.empty()); break;
            case 2: EXPECT_GT(s->other.saveBossId, 0); EXPECT_FALSE(s->other.saveBossAttackSeq.empty()); break;
            case 3: EXPECT_GT(s->other.saveNumNeed, 0); EXPECT_TRUE(colours.count(21)); break;
            case 4: EXPECT_GT(s->other.killNumNeed, 0); break;
            case 7: EXPECT_GT(s->other.collectNum, 0); EXPECT_TRUE(colours.count(20)); break;
            // Any kind not listed above must be 0, so an unknown number such as 5 or 6 fails here.
            default: EXPECT_EQ(s->type, 0);
        }
        // Checked for every kind of stage: an attack colour that no wave can bring could never be
        // used. Empty sequences pass.
        for (int a : s->other.killBossAttackSeq) EXPECT_TRUE(colours.count(a)) << "attack colour " << a;
        for (int a : s->other.saveBossAttackSeq) EXPECT_TRUE(colours.count(a)) << "attack colour " << a;
    }
}

TEST_F(StageDataTest, BigStageOneTeachesEveryKindAndEveryFeature) {
    std::set<int> kinds;
    bool clouds = false, ice = false, stones = false, bounce = false, bridge = false, twoPaths = false;
    // at() throws on a missing id, which fails the test at once instead of checking a default
    // stage.
    for (int id = 1; id <= 18; ++id) {
        const SceneInfo& s = Normal().at(id);
        kinds.insert(s.type);
        clouds = clouds || s.cloudAdd > 0;
        ice = ice || s.iceAdd > 0;
        stones = stones || s.other.stoneNum > 0;
        bounce = bounce || s.backMoveAdd != 0;
        bridge = bridge || !s.masks.empty();
        twoPaths = twoPaths || s.paths.size() == 2;
    }
    // Exact equality, so a kind outside this set fails as well as a missing one.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 7}));
    EXPECT_TRUE(clouds && ice && stones && bounce && bridge && twoPaths);
    const SceneInfo& first = Normal().at(1);
    std::set<int> c1 = Colours(first);
    EXPECT_TRUE(c1.count(5) && c1.count(2)) << "the stage-1 lesson hands the gun colours 5 and 2";
    EXPECT_EQ(Normal().at(5).type, 3);
    EXPECT_EQ(Normal().at(18).type, 1);
    EXPECT_GT(Normal().at(18).target.ballSpeed, Normal().at(1).target.ballSpeed);
}

TEST_F(StageDataTest, BossesNamedByStagesExistInTheBossTable) {
    if (!std::filesystem::exists(kAssets + "/data/Boss.xml")) GTEST_SKIP() << "Boss.xml not generated yet";
    ASSERT_EQ(CConfigFileMgr::instance().LoadBossConfig(), 1);
    const auto& bosses = CConfigFileMgr::instance().GetBossInfo();
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        // Id 0 means the stage names no boss.
        if (s->other.killBossId) {
            EXPECT_TRUE(bosses.count(s->other.killBossId));
        }
        if (s->other.saveBossId) {
            EXPECT_TRUE(bosses.count(s->other.saveBossId));
        }
    }
}

// The chain moves whole steps (int(f * 10) single steps or int(f * 5) double steps every ten
// frames, in single precision): a "BallSpeed" between two of those levels runs at the lower one.
float RealSpeed(float f) {
    // The casts cut down: 0.75 gives int(7.5) = 7 and runs at 0.7. Keep the arithmetic in float:
    // 0.7f * 10.f rounds to 7, whereas in double the same value stays just below 7 and would be
    // cut to 6.
    if (f < 1.f) return float(int(f * 10.f)) / 10.f;
    // From 1 up the chain moves in double steps, so levels lie 0.2 apart: 1.3 gives int(6.5) = 6,
    // doubled to 12, and runs at 1.2.
    return float(int(f * 5.f) * 2) / 10.f;
}

TEST_F(StageDataTest, EveryBallSpeedIsASpeedTheChainReallyMovesAt) {
    for (const auto& [name, s] : All()) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(RealSpeed(s->target.ballSpeed), s->target.ballSpeed) << s->target.ballSpeed;
    }
}

TEST_F(StageDataTest, SpeedsRiseInRunsOfAtMostFiveToABossPeak) {
    int run = 1;
    for (int id = 2; id <= int(Normal().size()); ++id) {
        // Counts neighbouring stages with the same speed: 0.8, 0.8, 0.9 gives runs of 1, 2, 1.
        // Using size() as the last id relies on the numbering having no gaps.
        run = Normal().at(id).target.ballSpeed == Normal().at(id - 1).target.ballSpeed ? run + 1 : 1;
        EXPECT_LE(run, 5) << "stage " << id;
    }
    // Takes complete big stages only: with 40 stages it checks 1 to 18 and 19 to 36 and leaves 37
    // to 40 until their finale exists.
    for (int big = 0; big * 18 + 18 <= int(Normal().size()); ++big) {
        SCOPED_TRACE("big stage " + std::to_string(big + 1));
        const float finale = Normal().at(big * 18 + 18).target.ballSpeed;
        for (int place = 1; place < 18; ++place) EXPECT_LE(Normal().at(big * 18 + place).target.ballSpeed, finale);
        EXPECT_GE(finale, Normal().at(big * 18 + 1).target.ballSpeed + 0.2f) << "no rise across the big stage";
    }
    if (Normal().size() >= 108) {
        EXPECT_GE(Normal().at(108).target.ballSpeed, 1.4f);
    }
}

TEST_F(StageDataTest, TwoPathStagesAreFewPerBigStage) {
    std::map<int, int> perBig;
    for (const auto& [id, s] : Normal()) {
        // Subtracting 1 first keeps stage 18 in big stage 1 and puts 19 in big stage 2. A big
        // stage without two-path stages gets no entry and needs no check.
        if (s.paths.size() == 2) ++perBig[(id - 1) / 18 + 1];
    }
    for (const auto& [big, n] : perBig) EXPECT_LE(n, 3) << "big stage " << big;
}

}  // namespace
