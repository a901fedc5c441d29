// Range rules of the ball, gun, skill and survival files, and the clamp they all share.
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "data/DataRanges.h"

namespace dataranges {

namespace {

// Frame animations of balls and guns have a few dozen frames shown a tenth of a second each.
const int kMaxFrames = 1000;
const double kMaxFrameSeconds = 60.0;
const double kMaxScale = 100.0;
const double kMaxPosition = 10000.0;   // design points
const int kMaxCount = 100000;          // erase counts, scopes, levels, speeds
const int kMaxPrice = 100000000;       // coins
const double kMaxSeconds = 3600.0;     // an item's time
const double kMaxChainSpeed = 20.0;    // path steps a frame
const int kMaxBallSpacing = 200;       // design points between ball centres
const int kMinBallSpacing = 8;

void ClampAction(Clamper& c, ActionDes& a) {
    c.Int(a.frameCount, 0, kMaxFrames, "FrameCount");
    c.Real(a.frameInternal, 0.0, kMaxFrameSeconds, "FrameInternal");
}

}  // namespace

void Clamper::Report(const char* field, const std::string& value, const std::string& bounds) {
    // Loaders run on the start-up thread and its prefetch helper only parses, but keep it safe.
    static std::mutex lock;
    static std::set<std::string> named;
    std::lock_guard<std::mutex> hold(lock);
    if (!named.insert(std::string(file_) + ":" + field).second) return;
    std::fprintf(stderr, "marblechain: %s: \"%s\" %s is outside %s; clamped\n", file_, field, value.c_str(),
                 bounds.c_str());
}

void Clamper::Int(int& v, long long lo, long long hi, const char* field) {
    if (v >= lo && v <= hi) return;
    Report(field, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi));
    v = static_cast<int>(v < lo ? lo : hi);
}

void Clamper::Real(float& v, double lo, double hi, const char* field) {
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    char value[48], bounds[64];
    std::snprintf(value, sizeof value, "%g", double(v));
    std::snprintf(bounds, sizeof bounds, "%g..%g", lo, hi);
    Report(field, value, bounds);
    // Not a number: the bound nearest to zero, the value a missing real would have had.
    if (std::isnan(v)) v = static_cast<float>(lo > 0.0 ? lo : hi < 0.0 ? hi : 0.0);
    else v = static_cast<float>(v < lo ? lo : hi);
}

void ClampBall(BallDesInfo& b, const char* file) {
    Clamper c(file);
    c.Int(b.splitFrameCount, 0, kMaxFrames, "SplitImage FrameCount");
    c.Real(b.splitFrameInternal, 0.0, kMaxFrameSeconds, "SplitImage FrameInternal");
    c.Int(b.moveFrameCount, 0, kMaxFrames, "Move FrameCount");
    c.Real(b.moveFrameInternal, 0.0, kMaxFrameSeconds, "Move FrameInternal");
    for (auto& f : b.functions)
        for (ActionDes& a : f.second) ClampAction(c, a);
}

void ClampGun(GunDes& g, const char* file) {
    Clamper c(file);
    c.Real(g.shotScale, -kMaxScale, kMaxScale, "ShotPos Scale");
    c.Real(g.waitScale, -kMaxScale, kMaxScale, "WaitPos Scale");
    c.Int(g.speed, 0, kMaxCount, "speed");
    c.Int(g.level, 0, kMaxCount, "level");
    c.Int(g.power, 0, kMaxCount, "power");
    c.Real(g.dec, -kMaxCount, kMaxCount, "dec");
    for (CostDes& cost : g.costs) c.Int(cost.number, 0, kMaxPrice, "Cost number");
    for (GunLvDes& lv : g.levels) {
        c.Real(lv.powerSpeed, 0.0, kMaxCount, "PowerSpeed");
        c.Int(lv.upgrade, 0, kMaxPrice, "upgrade");
        for (GunActionDes& a : lv.actions) {
            c.Int(a.frameCount, 0, kMaxFrames, "Action FrameCount");
            c.Real(a.interval, 0.0, kMaxFrameSeconds, "Action Interval");
            c.Real(a.pointX, -kMaxPosition, kMaxPosition, "Action PointX");
            c.Real(a.pointY, -kMaxPosition, kMaxPosition, "Action PointY");
            c.Real(a.scale, -kMaxScale, kMaxScale, "Action Scale");
            c.Int(a.rotate, -36000, 36000, "Action Rotate");
            c.Int(a.order, -kMaxCount, kMaxCount, "Action order");
        }
    }
}

void ClampSkillLevel(SkillDes& s, const char* file) {
    Clamper c(file);
    c.Real(s.timeLast, 0.0, kMaxSeconds, "TimeLast");
    c.Int(s.damageScope, 0, kMaxCount, "DamageScope");
    c.Int(s.ballEraseNum, 0, kMaxCount, "BallEraseNum");
    c.Int(s.ballLastProbablity, 0, kMaxCount, "BallLastProbablity");
    c.Int(s.other, -kMaxCount, kMaxCount, "Other");
    c.Int(s.costNumber, 0, kMaxPrice, "Cost number");
}

void ClampSurvival(float& maxSpeed, int& addSpeed, int& minRun, int& maxRun, int& addBall, int& ballSize,
                   const char* file) {
    Clamper c(file);
    c.Real(maxSpeed, 0.0, kMaxChainSpeed, "MaxSpeed");
    c.Int(addSpeed, 0, kMaxCount, "AddSpeed");
    c.Int(minRun, 0, kMaxCount, "MinContinusBall");
    c.Int(maxRun, 0, kMaxCount, "MaxContinusBall");
    c.Int(addBall, 0, kMaxCount, "AddBall");
    // -1 (or any value up to 0) means "not given": the game's own spacing.
    if (ballSize > 0) c.Int(ballSize, kMinBallSpacing, kMaxBallSpacing, "BallSize");
}

}  // namespace dataranges
