// The runner's stage hooks: --stage N enters the stage scene, --until reads the stage's result,
// --dump fills the state line's "stage" object from the running stage layer.
#include <cstdio>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "host/StageHooks.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "stage/features/AimGuide.h"

namespace {

// The word for the dump's "result" key. The switch has no default, so a compiler can warn when a
// new StageResult lacks a case.
const char* ResultName(StageResult r) {
    switch (r) {
        case StageResult::Won: return "won";
        case StageResult::Lost: return "lost";
        case StageResult::Refused: return "refused";
        case StageResult::None: break;
    }
    return "none";
}

// One object per path. Its balls are plain arrays rather than objects, so a reader depends on the
// order of the values.
nlohmann::ordered_json Paths(const HelloWorld& w) {
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const OnePathDesInfo& p : w.paths) {
        nlohmann::ordered_json balls = nlohmann::ordered_json::array();
        for (const BallDes& b : p.balls) {
            // A ball's pos is an index into the path's points and can lie outside them. With 500
            // points, -1 and 500 are both off the path and are reported at (-100, -100), while 499
            // is the last real point.
            const bool onPath = b.pos >= 0 && size_t(b.pos) < p.points.size();
            const mc::Vec2 at = onPath ? p.points[size_t(b.pos)] : mc::Vec2(-100.f, -100.f);
            // Order: id, type, pos, group, prop, frozen, x, y. Add new values at the end to keep
            // existing readers working.
            balls.push_back({b.id, b.type, b.pos, b.group, b.prop, b.frozen, at.x, at.y});
        }
        paths.push_back({{"speed", p.speed}, {"fastEntry", p.fastEntry}, {"slowFactor", p.slowFactor}, {"balls", balls},
                         {"chainFree", p.chainFree}, {"pushing", p.pushing}, {"heldBallId", p.heldBallId}});
    }
    return paths;
}

}  // namespace

bool EnterStage(int n) {
    // Set before HelloWorld::scene() builds the scene. It is not undone when the scene is refused,
    // so n remains the current stage then.
    CGameStatusMgr::instance().setStage(n);
    mc::Scene* scene = HelloWorld::scene();
    // A missing stage layer is the sign that set-up refused the stage; returning here leaves the
    // running scene in place.
    if (!scene->getChildByTag(HelloWorld::kTag)) return false;
    mc::Director& director = mc::Director::instance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return true;
}

// Only a win or a loss counts as decided. No running stage, an undecided one and a refused one all
// give None, though the dump still shows "refused" through ResultName.
StageOutcome RunningStageOutcome() {
    const HelloWorld* w = HelloWorld::running();
    if (!w) return StageOutcome::None;
    if (w->result == StageResult::Won) return StageOutcome::Won;
    if (w->result == StageResult::Lost) return StageOutcome::Lost;
    return StageOutcome::None;
}

void FillStageState(nlohmann::ordered_json& out) {
    const HelloWorld* w = HelloWorld::running();
    // The caller's value is left untouched, so the null that BuildStateLine put there stays in the
    // line.
    if (!w) return;
    out = nlohmann::ordered_json::object();
    out["id"] = w->stageId;
    // The scene of the mode's own table (today's daily boss, the endless arena); the stage's id
    // in the campaign.
    out["modeScene"] = w->modeSceneId;
    // The HUD's banner as shown: its number and the word picture that says what it counts.
    out["banner"] = {{"word", w->bannerWordPicture},
                     {"number", w->bannerNumber ? std::atoi(w->bannerNumber->getString().c_str()) : 0}};
    out["type"] = w->stageType;
    out["score"] = w->score;
    out["ballsInHole"] = w->ballsInHole;
    out["inHoleLimit"] = w->inHoleLimit;
    out["stageEnding"] = w->StageEnding();
    out["reviveOffered"] = w->ReviveOffered();
    out["touchForbidden"] = w->touchForbidden;
    out["stars"] = w->stars;
    out["energy"] = w->energy;
    out["bossHealth"] = w->bossHealth;
    nlohmann::ordered_json gun = nlohmann::ordered_json::object();
    if (w->gun) {
        gun["current"] = w->gun->GetCurrentColor();
        gun["next"] = w->gun->GetNextColor();
        gun["rotation"] = w->gun->getRotation();
    } else {
        // Without a gun the same three keys are written as zeros, so a reader need not test for
        // them.
        gun = {{"current", 0}, {"next", 0}, {"rotation", 0}};
    }
    out["gun"] = gun;
    out["paths"] = Paths(*w);
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    for (const FlyingDes& f : w->flyingShots) {
        // Order: id, x, y, vx, vy, type, prop.
        shots.push_back({f.id, f.x, f.y, f.vx, f.vy, f.type, f.prop});
    }
    out["shots"] = shots;
    // In the other modes the "endless" key is absent altogether, unlike the keys further down that
    // turn null.
    if (w->playMode == CGameStatusMgr::kEndless) {
        out["endless"] = {{"waves", w->endlessWaves},
                          {"baseSpeed", w->baseSpeed},
                          {"maxSpeed", w->endlessMaxSpeed},
                          {"nextWaveSize", w->endlessNextWaveSize},
                          {"freeReviveUsed", w->endlessFreeReviveUsed},
                          {"released", w->endlessReleased}};
    }
    out["result"] = ResultName(w->result);
    // The readable extras: the notice on screen and those waiting, the hole counter as shown,
    // the score meter and its star marks (fractions of the three-star score).
    out["notice"] = {{"shown", w->noticeShown.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(w->noticeShown)},
                     {"queued", w->noticeQueue.size()}, {"startY", w->noticeStartY},
                     {"gunY", w->gun ? w->gun->getPositionY() : 0.f}};
    // The cast gives null both when no child has the tag and when that child is of another class;
    // "aimGuide" is null in either case.
    if (const auto* guide = dynamic_cast<const AimGuide*>(w->getChildByTag(AimGuide::kTag))) {
        out["aimGuide"] = {{"dots", guide->dotsShown()}, {"onBall", guide->endsOnBall()}};
    } else {
        out["aimGuide"] = nullptr;
    }
    // The label holds only the changing part, so the words around it are added here: a label
    // reading 5 gives "Hole: 5 more".
    if (w->holeCounter) out["holeCounter"] = "Hole: " + w->holeCounter->getString() + " more";
    else out["holeCounter"] = nullptr;
    if (w->scoreMeter) {
        // The meter's horizontal scale is its fill, so the dump reports what is drawn rather than
        // working it out from the score.
        out["scoreMeter"] = w->scoreMeter->getScaleX();
        out["starMarks"] = {w->starMarkAt[0], w->starMarkAt[1], w->starMarkAt[2]};
        int lit = 0;
        // A mark counts as lit only at full opacity, and a null mark counts as unlit. Opacities of
        // 255, 255 and 100 give 2.
        for (const mc::Sprite* m : w->starMarks) lit += m && m->getOpacity() == 255;
        out["starMarksLit"] = lit;
    } else {
        out["scoreMeter"] = nullptr;
        out["starMarks"] = nullptr;
        out["starMarksLit"] = 0;
    }
}
