// Range rules of the stage files ("Scene.xml", "DailyBossScene.xml") and the stage map.
#include <cmath>
#include <cstdio>
#include <string>

#include "data/DataRanges.h"

namespace dataranges {

namespace {

// Bounds of a playable stage. The game's own stages sit far inside them: speeds of 0.4 to 1.2
// steps a frame, waves of a few dozen balls, paths of a few thousand points.
const double kMaxBallSpeed = 20.0;      // path steps a frame
const double kMinBallSpeed = 0.001;     // a chain that never moves never ends its stage
const int kMaxWaveBalls = 2000;         // balls in one wave entry
const int kMaxStageBalls = 20000;       // balls in every wave of the stage together
const int kMaxWaveEntries = 1000;       // entries in one path's wave list
const int kMaxPathPoints = 200000;      // points of one path's roads together
const int kMaxListed = 1000;            // colours, items, attack steps, stones, pictures ...
const int kMaxTypeId = 1000;            // ball type and item ids
const int kMaxCount = 100000;           // goals, limits, run lengths, step distances
const int kMaxScore = 100000000;
const int kMaxZ = 100000;
const int kMaxFrames = 1000;            // frames of one stage animation
const double kMaxPosition = 10000.0;    // design points, either side of the 800 x 480 screen
const double kMaxScale = 100.0;
const double kMaxAngle = 36000.0;       // degrees
const double kMaxSeconds = 86400.0;     // timer intervals and lifetimes
const double kMaxStarFraction = 10.0;   // TwoStar, OneStar: fractions of ThreeStarScore
const double kMaxSpeedStep = 100.0;     // AddEveryTime: added to the speed now and then
const int kMaxChance = 10000;           // probabilities (percent, generously)

// Collects the first value that breaks its rule.
class Check {
public:
    // Does nothing once why is set, so the earliest broken rule in call order is the one reported.
    // Taking long long lets plain ints, list sizes and summed totals share one test. For example,
    // SceneElementPro 150 with bounds 0..100 gives "SceneElementPro 150 is outside 0..100".
    void Int(long long v, long long lo, long long hi, const char* field) {
        if (!why.empty() || (v >= lo && v <= hi)) return;
        why = std::string(field) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
              std::to_string(hi);
    }
    // Both bounds are inclusive. NaN and infinities are refused, and the message prints them as
    // text such as "nan".
    void Real(double v, double lo, double hi, const char* field) {
        if (!why.empty() || (std::isfinite(v) && v >= lo && v <= hi)) return;
        char text[160];
        // snprintf cuts an overlong message to fit text and still terminates it.
        std::snprintf(text, sizeof text, "%s %g is not a finite number in %g..%g", field, v, lo, hi);
        why = text;
    }
    // Checks the length of a list, not its contents; callers loop over the entries separately. An
    // empty list passes.
    void Listed(size_t n, long long hi, const char* field) { Int(static_cast<long long>(n), 0, hi, field); }
    // Empty as long as no rule is broken, which is also what SceneRefusal returns for a playable
    // stage.
    std::string why;
};

// The prefix tells the three kinds of item apart in the message, as in "Stone PosX" or "Ice PosX".
// The joined string is a temporary that lasts until the call ends, which is enough because Check
// copies the name into why.
void CheckPlaced(Check& c, const ItemLikeStoneInfo& i, const char* what) {
    const std::string w(what);
    c.Real(i.posX, -kMaxPosition, kMaxPosition, (w + " PosX").c_str());
    c.Real(i.posY, -kMaxPosition, kMaxPosition, (w + " PosY").c_str());
    c.Real(i.scale, -kMaxScale, kMaxScale, (w + " Scale").c_str());
}

// Called for both boss goals whether or not the stage has them: a goal left out has zero rotation
// and scale and an empty attack list, and these pass.
void CheckBoss(Check& c, float rotation, float scale, const std::vector<int>& attacks, const char* what) {
    const std::string w(what);
    c.Real(rotation, -kMaxAngle, kMaxAngle, (w + " Rotation").c_str());
    c.Real(scale, -kMaxScale, kMaxScale, (w + " Scale").c_str());
    c.Listed(attacks.size(), kMaxListed, (w + " AttackSeq length").c_str());
    for (int a : attacks) c.Int(a, 0, kMaxTypeId, (w + " AttackSeq").c_str());
}

}  // namespace

// Checks run in a fixed order, and a stage with several bad values is described by the first. A
// failure does not end the function; the remaining calls simply have no effect on the answer.
std::string SceneRefusal(const SceneInfo& s) {
    Check c;
    const GameTarget& t = s.target;
    // The lower bound is above zero, so a speed of 0 is refused although it is a valid number.
    c.Real(t.ballSpeed, kMinBallSpeed, kMaxBallSpeed, "BallSpeed");
    c.Int(t.inHoleNumLimit, 0, kMaxCount, "InHoleNumLimit");
    c.Int(t.minContinusBallNum, 0, kMaxCount, "MinContinusBallNum");
    c.Int(t.maxContinusBallNum, 0, kMaxCount, "MaxContinusBallNum");
    c.Int(t.generateTime, 0, kMaxCount, "GenerateTime");
    c.Int(t.continousErase, 0, kMaxCount, "ContinousErase");
    c.Int(t.timeLast, 0, kMaxCount, "TimeLast");
    c.Int(t.useTimes, 0, kMaxCount, "UseTimes");
    c.Int(t.threeStarScore, 0, kMaxScore, "ThreeStarScore");
    c.Real(t.twoStar, 0.0, kMaxStarFraction, "TwoStar");
    c.Real(t.oneStar, 0.0, kMaxStarFraction, "OneStar");
    c.Listed(t.itemSeq.size(), kMaxListed, "ItemSeq length");
    for (int i : t.itemSeq) c.Int(i, 0, kMaxTypeId, "ItemSeq item");
    for (int d : t.ballOutDisCondition) c.Int(d, 0, kMaxCount, "BallOutDisCondition");
    for (int d : t.fastSpeedDis) c.Int(d, 0, kMaxCount, "FastSpeedDis");
    // Totals the balls of all paths. It is a long long so that large entries, which are added even
    // after they broke their own rule, do not overflow it.
    long long balls = 0;
    for (const std::vector<BallOutDes>& waves : t.ballOut) {
        c.Listed(waves.size(), kMaxWaveEntries, "BallOut entries of a path");
        for (const BallOutDes& w : waves) {
            // Same split as in ReadWaveEntry: type 0 uses num as a count, other types use the list
            // in nums.
            if (w.type == 0) {
                c.Int(w.num, 0, kMaxWaveBalls, "BallOut num");
                // A negative num adds nothing, so it cannot offset the balls of other entries.
                balls += w.num > 0 ? w.num : 0;
            } else {
                c.Listed(w.nums.size(), kMaxWaveBalls, "BallOut num list length");
                for (int n : w.nums) c.Int(n, 0, kMaxTypeId, "BallOut num list entry");
                // A listed entry counts as one more than its length: three ids add 4, and an empty
                // list still adds 1.
                balls += static_cast<long long>(w.nums.size()) + 1;
            }
        }
    }
    // Needed besides the limit per entry: eleven entries of 2000 balls each pass on their own, but
    // their total of 22000 exceeds 20000.
    c.Int(balls, 0, kMaxStageBalls, "balls of every wave");

    c.Int(s.sceneElementPro, 0, 100, "SceneElementPro");
    c.Listed(s.ballSeq.size(), kMaxListed, "BallSeq length");
    for (int b : s.ballSeq) c.Int(b, 0, kMaxTypeId, "BallSeq colour");
    for (const auto& entry : s.paths) {
        // Restarts for each path, so the limit applies to the roads of one path together, not to
        // the whole stage. Roads of 120000 and 90000 points make 210000 and are refused, though
        // either alone would pass.
        long long points = 0;
        for (const PathFrameDes& road : entry.second.roads) {
            c.Int(road.zOrder, -kMaxZ, kMaxZ, "Road Zorder");
            points += static_cast<long long>(road.points.size());
        }
        c.Int(points, 0, kMaxPathPoints, "points of a path");
    }
    // The length is checked before the entries, so an overlong list is reported as such before any
    // bad value inside it.
    c.Listed(s.masks.size(), kMaxListed, "Masks");
    for (const MaskInfo& m : s.masks) {
        c.Int(m.zOrder, -kMaxZ, kMaxZ, "Mask Zorder");
        c.Int(m.circle, 0, kMaxCount, "Mask circle");
    }
    c.Listed(s.sources.size(), kMaxListed, "SceneSource sources");
    for (const SourceInfo& src : s.sources) {
        c.Real(src.scale, -kMaxScale, kMaxScale, "source scale");
        c.Real(src.rotate, -kMaxAngle, kMaxAngle, "source rotate");
    }
    c.Listed(s.animations.size(), kMaxListed, "ActionDetail animations");
    for (const SceneAnimationDes& a : s.animations) {
        c.Int(a.frameCount, 0, kMaxFrames, "ActionDetail FrameCount");
        c.Real(a.interval, 0.0, kMaxSeconds, "ActionDetail Interval");
        c.Real(a.delayTime, 0.0, kMaxSeconds, "ActionDetail DelayTime");
        c.Real(a.scale, -kMaxScale, kMaxScale, "ActionDetail Scale");
        // Animation positions are ints, so they use the integer check with the same limit of 10000
        // either way that kMaxPosition gives the real ones.
        c.Int(a.posX, -10000, 10000, "ActionDetail PosX");
        c.Int(a.posY, -10000, 10000, "ActionDetail PosY");
    }

    const OtherPlayData& o = s.other;
    // No test for presence is needed here or for the goals below, because an absent goal stays 0
    // and 0 lies within each of these ranges.
    CheckBoss(c, o.killBossRotation, o.killBossScale, o.killBossAttackSeq, "KillBoss");
    CheckBoss(c, o.saveBossRotation, o.saveBossScale, o.saveBossAttackSeq, "SaveBoss");
    c.Int(o.killNumNeed, 0, kMaxCount, "KillNumNeed");
    c.Int(o.saveNumNeed, 0, kMaxCount, "SaveNumNeed");
    c.Int(o.needStep, 0, kMaxCount, "NeedStep");
    c.Int(o.collectNum, 0, kMaxCount, "CollectNum");
    // Bounded by the list limit of 1000, not by the 100000 used for the other goal counts.
    c.Int(o.stoneNum, 0, kMaxListed, "StoneNum");
    c.Real(o.checkTime, 0.0, kMaxSeconds, "StoneLimit CheckTime");

    c.Listed(s.stones.size(), kMaxListed, "Stones");
    for (const ItemLikeStoneInfo& i : s.stones) CheckPlaced(c, i, "Stone");
    c.Listed(s.ices.size(), kMaxListed, "IcesSplits");
    for (const ItemLikeStoneInfo& i : s.ices) CheckPlaced(c, i, "Ice");
    c.Listed(s.randomAwardItems.size(), kMaxListed, "RandomAward items");
    for (const ItemLikeStoneInfo& i : s.randomAwardItems) CheckPlaced(c, i, "RandomAward Item");
    for (const AwardDes& a : s.awards) c.Int(a.number, 0, kMaxScore, "Award number");

    c.Real(s.bossSpeedBugs, 0.0, kMaxSeconds, "BossSpeedBugs");
    c.Real(s.birdEatBugs, 0.0, kMaxSeconds, "BirdEatBugs");
    // The one value in this group that may be negative; its range is -100..100, while the times
    // and probabilities around it start at 0.
    c.Real(s.addEveryTime, -kMaxSpeedStep, kMaxSpeedStep, "AddEveryTime");
    c.Real(s.randomAwardTime, 0.0, kMaxSeconds, "RandomAward time");
    c.Real(s.randomAwardLastTime, 0.0, kMaxSeconds, "RandomAward LastTime");
    c.Int(s.randomAwardContinousErase, 0, kMaxCount, "RandomAward ContinousErase");
    c.Int(s.coinProb, 0, kMaxChance, "CoinProb");
    c.Int(s.diamandProb, 0, kMaxChance, "DiamandProb");
    c.Int(s.skillProb, 0, kMaxChance, "SKillProb");
    c.Int(s.birdEatProb, 0, kMaxChance, "BirdEatProb");
    c.Int(s.cloudAdd, 0, kMaxCount, "CloudAdd");
    c.Int(s.iceAdd, 0, kMaxCount, "IceAdd");
    c.Int(s.backMoveAdd, 0, kMaxCount, "BackMoveAdd");
    return c.why;
}

// Corrects the piece where SceneRefusal would only report. An infinite position becomes the bound
// on its side, and one that is not a number becomes 0.
void ClampMapElement(sMapElementDes& e, const char* file) {
    Clamper c(file);
    c.Real(e.posX, -kMaxPosition, kMaxPosition, "BackGround PosX");
    c.Real(e.posY, -kMaxPosition, kMaxPosition, "BackGround PosY");
}

}  // namespace dataranges
