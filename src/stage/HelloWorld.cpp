// The stage scene: construction, the set-up steps in their order, the opening path preview
// and the start of play.
#include "stage/HelloWorld.h"
#include "stage/features/AimGuide.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "engine/ActionInstant.h"
#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StaticLayer.h"
#include "progress/CGameStatusMgr.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

int g_ballSpacing = 44;

// Path steps of the six preview markers on every path, front first.
const int kPreviewSteps[6] = {19180, 19140, 19100, 19060, 19020, 18980};

}  // namespace

int HelloWorld::ballSpacing() { return g_ballSpacing; }
// A size of zero or less falls back to 44, so the spacing stays positive.
void HelloWorld::setBallSpacing(int s) { g_ballSpacing = s > 0 ? s : 44; }

// A refused stage hands back the stage map's scene. Any other failed set-up gives a scene with no
// layer in it. On success the layer is stored under kTag, the tag running() looks for.
mc::Scene* HelloWorld::scene() {
    bool refused = false;
    HelloWorld* layer = Build(refused);
    if (refused) return sceneflow::StageMapScene();
    mc::Scene* scene = mc::Scene::create();
    if (layer) scene->addChild(layer, 0, kTag);
    return scene;
}

HelloWorld* HelloWorld::create() {
    bool refused = false;
    return Build(refused);
}

// refused is written only on failure, so callers set it to false first. It is read from the layer
// before release, which may destroy the layer.
HelloWorld* HelloWorld::Build(bool& refused) {
    HelloWorld* layer = new HelloWorld();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    refused = layer->result == StageResult::Refused;
    layer->release();
    return nullptr;
}

HelloWorld::~HelloWorld() = default;

HelloWorld* HelloWorld::running() {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<HelloWorld*>(scene->getChildByTag(kTag));
}

// Null means playable; otherwise the text says why not. Some reasons live in the static string, so
// that pointer stays valid after the return but its text changes with the next call.
const char* HelloWorld::CheckSceneInfoPlayable(const SceneInfo& info) {
    // Data that stopped loading part-way leaves later tables empty: nothing can be played on it.
    static std::string why;
    const std::string& failed = CConfigFileMgr::instance().GetFailedFile();
    if (!failed.empty()) {
        why = "the game data is damaged (\"" + failed + "\" did not load)";
        return why.c_str();
    }
    why = dataranges::SceneRefusal(info);
    if (!why.empty()) return why.c_str();
    if (info.paths.empty()) return "it has no path";
    if (info.paths.size() > 2) return "it has more than two paths";
    // Points are counted over all roads of a path, so two roads of one point each are enough.
    for (const auto& entry : info.paths) {
        size_t points = 0;
        for (const PathFrameDes& road : entry.second.roads) points += road.points.size();
        if (points < 2) return "one of its paths has fewer than two points";
    }
    bool colour = false;
    // Codes 20 and 21 do not count as colours: a sequence of 20, 21 is refused, while 20, 3
    // passes.
    for (int c : info.ballSeq) colour = colour || (c != 20 && c != 21);
    if (!colour) return "it has no ball colours";
    if (info.target.ballOutDisCondition.size() < info.paths.size()) {
        return "it has fewer \"BallOutDisCondition\" entries than paths";
    }
    if (info.target.fastSpeedDis.size() < info.paths.size()) {
        return "it has fewer \"FastSpeedDis\" entries than paths";
    }
    return nullptr;
}

// Runs the set-up in an order later steps rely on. A failure returns false, but only the table
// check marks the result Refused, which is what makes scene() go back to the map. On success play
// has not begun: ShowPathInfo starts the preview, and StartGame follows when it ends.
bool HelloWorld::init() {
    if (!mc::Layer::init()) return false;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    CJniCALLMgr& plugin = CJniCALLMgr::instance();
    startTime = long(mc::Clock::instance().now());                   // 1
    const int size = CConfigFileMgr::instance().survivalBallSize;
    setBallSpacing(size > 0 ? size : 44);
    playMode = status.playMode;
    // Outside the campaign stageId is a fixed value, and the scene played is found by modeSceneId
    // instead.
    stageId = playMode == CGameStatusMgr::kCampaign ? CGameStatusMgr::ClampStage(status.getStage()) : kModeLookStage;
    plugin.SendAdsEvent(21, 1, stageId);                              // 2
    mc::Clock::instance().reseedRandom();                             // 3
    if (status.firstPlayFlag) {                                       // 4
        plugin.SendAdsEvent(12, 3, 2000);
        status.firstPlayFlag = 0;
    }
    status.currentScreen = 3;
    mc::SpriteFrameCache& frames = mc::SpriteFrameCache::instance();  // 5
    frames.addSpriteFramesWithFile("yinying.plist");
    frames.addSpriteFramesWithFile("Shikelang.plist");
    frames.addSpriteFramesWithFile("IceSplit.plist");
    BuildCurtainAndPause();                                           // 6
    plugin.SendAdsEvent(12, stageId, 1072);

    // 7: the daily boss plays a stage of its own table, the endless mode an arena of the stages'.
    const std::map<int, SceneInfo>& table =
        CConfigFileMgr::instance().GetSceneInfo(playMode == CGameStatusMgr::kDailyBoss ? 1 : 0);
    modeSceneId = playMode == CGameStatusMgr::kCampaign ? stageId : ModeSceneId();
    auto found = table.find(modeSceneId);
    const char* refusal = found == table.end() ? "it is missing from the stage table"
                                               : CheckSceneInfoPlayable(found->second);
    if (refusal) {
        // The stage is refused; scene() hands the stage map over instead.
        std::fprintf(stderr, "marblechain: stage %d refused: %s\n", modeSceneId, refusal);
        result = StageResult::Refused;
        setKeypadEnabled(true);
        return false;
    }
    // sceneInfo points into the shared table. The endless mode works on its own copy, so
    // AdaptEndlessInfo changes that copy and leaves the stage's entry as loaded.
    sceneInfo = &found->second;
    if (playMode == CGameStatusMgr::kEndless) {
        modeInfo = found->second;
        AdaptEndlessInfo(modeInfo);
        sceneInfo = &modeInfo;
    }

    if (!ShowBackground()) {                                          // 8
        setKeypadEnabled(true);
        return false;
    }
    std::vector<int> colours;
    CalculateBallTypes(colours);
    char name[48];
    for (int c : colours) {
        std::snprintf(name, sizeof name, "RuloBalls_%d.plist", c);
        frames.addSpriteFramesWithFile(name);
    }
    // The wave-end ball is drawn from its own atlas.
    frames.addSpriteFramesWithFile("RuloBalls_100.plist");
    BuildHud();                                                       // 9

    // 10: the state fields start at their initial values (member initialisers).
    if ((stageId == 3 || stageId == 4 || stageId == 8) && status.GetStageGuideInfo(stageId) == 0) {
        itemGuidePending = true;
    }
    needGuide = CheckIfNeedGuide();
    LoadPowerAndProcessBar();                                         // 11
    UseSpecialItems();
    // LoadData reads dropOneColour and speedReduction, so steps that may change them belong before
    // it.
    if (!LoadData()) {                                                // 12
        setKeypadEnabled(true);
        return false;
    }
    CreateSprites();                                                  // 13
    // The gun must exist before ChooseStartBalls, which does nothing without one.
    CreateGun();                                                      // 14
    AimGuide::AttachTo(this);
    ChooseStartBalls();                                               // 15
    AddSpecialPropsShow();
    StageTargetShow();                                                // 16
    BuildReadableHud();
    frames.addSpriteFramesWithFile("ComboSource.plist");             // 17
    ShowPathInfo();                                                   // 18
    CAudioMgr::instance().StopCurrentBgMusic(false);                  // 19
    CAudioMgr::instance().PlayBgMusic("L4_River.mp3", true);
    // These slower checks tick from now on, during the preview too; the play callbacks at 0.01
    // seconds wait for StartGame.
    schedule(schedule_selector(HelloWorld::CheckOverScheduleSelector), 0.1f);  // 20
    schedule(schedule_selector(HelloWorld::TimeScheduleSelector), 1.0f);
    schedule(schedule_selector(HelloWorld::CheckPauseScheduleSelector), 0.5f);
    schedule(schedule_selector(HelloWorld::CheckWarningScheduleSelector), 3.0f);
    schedule(schedule_selector(HelloWorld::ItemTimeScheduleSelector), 0.5f);
    schedule(schedule_selector(HelloWorld::CheckBirdEatBugsScheduleSelector), 10.0f);
    schedule(schedule_selector(HelloWorld::CheckCoinScheduleSelector), 0.1f);
    schedule(schedule_selector(HelloWorld::CheckAndHandleItemOutScheduleSelector), 1.0f);
    setKeypadEnabled(true);
    return true;
}

bool HelloWorld::ShowBackground() {
    const mc::Vec2 centre(400.f, 240.f);
    // Ground and track never move: they are drawn as one picture composed from both.
    mc::StaticLayer* ground = mc::StaticLayer::create();
    addChild(ground, 0);
    mc::Sprite* back = mc::Sprite::create(sceneInfo->path);
    if (!back) return false;
    back->setPosition(centre);
    ground->addChild(back);
    mc::Sprite* stage = mc::Sprite::create(sceneInfo->stage);
    if (!stage) return false;
    stage->setPosition(centre);
    ground->addChild(stage);
    return true;
}

// Turns the scene's data into the stage's working state: paths first, since waves is sized by
// them, then the waves, colours and speed, then the parts that only some stages have. The scene's
// data is read and not changed here; colours are removed from colourSet, a copy.
bool HelloWorld::LoadData() {
    const SceneInfo& info = *sceneInfo;
    for (const SceneAnimationDes& a : info.animations) {
        if (a.type != 2) continue;
        mc::ArmatureDataManager::instance().addArmatureFileInfo(a.pList);
        mc::Armature* armature = mc::Armature::create(a.frameName);
        if (!armature) continue;
        armature->setPosition(float(a.posX), float(a.posY));
        if (a.scale > 0.f) armature->setScale(a.scale);
        armature->getAnimation()->playByIndex(0, -1, 1);
        addChild(armature, 900001);
    }
    if (!info.target.itemSeq.empty()) mc::SpriteFrameCache::instance().addSpriteFramesWithFile("EffectBall.plist");
    bestScore = playMode == CGameStatusMgr::kEndless ? CGameStatusMgr::instance().GetSurvivalBestScore()
                : InCampaign()                      ? CGameStatusMgr::instance().GetBestScore(stageId)
                                                    : 0;
    for (const auto& entry : info.paths) BuildPath(entry.second);

    waves.assign(paths.size(), {});
    totalBalls = 0;
    for (size_t i = 0; i < paths.size() && i < info.target.ballOut.size(); ++i) {
        waves[i] = info.target.ballOut[i];
        // A type 0 wave counts num balls, another type its listed balls plus one: a wave of num 30
        // and one listing 4 give 30 + 5 = 35.
        for (const BallOutDes& w : waves[i]) totalBalls += w.type == 0 ? w.num : int(w.nums.size()) + 1;
    }
    colourSet = info.ballSeq;
    if (dropOneColour) {
        const std::vector<int>& keep =
            info.type == 2 ? info.other.saveBossAttackSeq : info.other.killBossAttackSeq;
        RandomEraseSomeBall(info.type, colourSet, keep);
    }
    inHoleLimit = info.target.inHoleNumLimit;
    baseSpeed = info.target.ballSpeed - speedReduction;
    BuildDecorations();
    BuildMasks();
    stageType = info.type;
    if (stageType == stagetype::kKillBoss || stageType == stagetype::kSaveBoss) {
        LoadBossInfo();
        if (stageType == stagetype::kKillBoss && info.bossSpeedBugs > 0.f) {
            schedule(schedule_selector(HelloWorld::CheckBossSpeedBugsScheduleSelector), info.bossSpeedBugs);
        }
    }
    if (info.other.stoneNum > 0) {
        GenerateStones();
        // The stones are generated either way; the repeated check needs a positive interval.
        if (info.other.checkTime > 0.f) {
            schedule(schedule_selector(HelloWorld::StoneCheckScheduleSelector), info.other.checkTime);
        }
    }
    UpdateAllPathSpeeds();
    if (stageType == stagetype::kSaveBirds || stageType == stagetype::kKillBugs || stageType == stagetype::kCollectCoins) LoadSpecialUI();
    // A zero lifetime would fire every frame; such a stage simply has no random awards.
    if (info.randomAwardTime > 0.f) {
        schedule(schedule_selector(HelloWorld::CheckRandomAwardScheduleSelector), info.randomAwardTime);
    }
    return true;
}

void HelloWorld::BuildDecorations() {
    const std::vector<SourceInfo>& sources = sceneInfo->sources;
    int count = int(sources.size());
    // The share to hide is rounded down: 7 sources at 50 hide 350 / 100 = 3 and show 4. The clamps
    // below keep it between none and all of them when the percentage lies outside 0 to 100.
    int leaveOut = count * (100 - sceneInfo->sceneElementPro) / 100;
    if (leaveOut < 0) leaveOut = 0;
    if (leaveOut > count) leaveOut = count;
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[size_t(i)] = i;
    std::vector<bool> shown(size_t(count), true);
    // Draw distinct sources uniformly without repetition.
    for (int k = 0; k < leaveOut; ++k) {
        // order holds the sources not yet hidden. From four, pick 1 hides source 1 and leaves 0,
        // 2, 3; pick 1 again hides source 2, so none is drawn twice.
        int pick = int(lrand48() % long(count - k));
        shown[size_t(order[size_t(pick)])] = false;
        order.erase(order.begin() + pick);
    }
    for (int i = 0; i < count; ++i) {
        if (!shown[size_t(i)]) continue;
        const SourceInfo& s = sources[size_t(i)];
        mc::Sprite* sprite = stageart::MakeSprite(s.path);
        if (!sprite) continue;
        sprite->setPosition(float(s.posX), float(s.posY));
        sprite->setScale(s.scale);
        sprite->setFlipX(s.flip == 1);
        sprite->setRotation(s.rotate);
        addChild(sprite, 90000);
    }
}

// Each mask has two parts: a picture centred on the screen and a circle kept in maskAreas. The
// circle is stored even when the picture cannot be made, so whatever reads maskAreas still sees
// it.
void HelloWorld::BuildMasks() {
    for (const MaskInfo& m : sceneInfo->masks) {
        if (mc::Sprite* sprite = stageart::MakeSprite(m.path)) {
            sprite->setPosition(400.f, 240.f);
            addChild(sprite, m.zOrder);
        }
        SpaceNodeDes area;
        area.x = m.posX;
        area.y = m.posY;
        area.zOrder = m.zOrder;
        area.radius = m.circle;
        maskAreas.push_back(area);
    }
}

// Draws the gun's two colours from those on the paths, leaving out coin and bird balls, so that
// the first shots can match something.
void HelloWorld::ChooseStartBalls() {
    if (!gun) return;
    std::vector<int> present;
    AcquireCurrentBallTypes(present);
    EraseCoinAndBirdBall(present);
    int current = RandomElement(present);
    int next = RandomElement(present);
    // Stage 1 opens with the same two balls in each run; as 5 is not negative, the fallback below
    // is passed over.
    if (stageId == 1) current = next = 5;
    // With no colour on the paths yet, the gun takes the stage's colours instead of nothing.
    if (current < 0 || next < 0) {
        GenerateAddBalls(present);
        if (current < 0) current = RandomElement(present);
        if (next < 0) next = RandomElement(present);
    }
    if (current >= 0 && next >= 0) gun->UpdateBalls(current, next);
}

void HelloWorld::ShowPathInfo() {
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("ShikelangMove.plist");
    pathPreview.assign(paths.size(), {});
    for (size_t i = 0; i < paths.size(); ++i) {
        for (int m = 0; m < 6; ++m) {
            BallDes marker;
            // The id is also the sprite's tag: path 0 gets 10000 to 10005, path 1 gets 20000 to
            // 20005, so the two never clash and PathShowScheduleSelector can find each sprite by
            // it.
            marker.id = 10000 * int(i + 1) + m;
            marker.pos = kPreviewSteps[m];
            marker.path = int(i);
            mc::Sprite* sprite = stageart::MakeSprite("ShikelangMove_0.png");
            if (sprite) {
                if (mc::Animate* walk = stageart::MakeFrameAnimation("ShikelangMove_%d.png", 0, 7, 0.5f)) {
                    sprite->runAction(mc::RepeatForever::create(walk));
                }
                sprite->setScale(0.6f);
                sprite->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
                sprite->setPosition(paths[i].points[size_t(marker.pos)]);
                addChild(sprite, 1, marker.id);
            }
            // The marker is kept even without a sprite, so the preview lasts as long when a
            // picture is missing.
            pathPreview[i].push_back(marker);
        }
    }
    CAudioMgr::instance().PlayEffect("path.mp3");
    schedule(schedule_selector(HelloWorld::PathShowScheduleSelector), 0.01f);
}

// Moves every marker 18 steps a call and starts play once none is left, so the rearmost marker on
// the path with the most points sets the length. With 30000 points the end is 28798: the front
// marker, from 19180, goes on call 535 and the last, from 18980, on call 546.
void HelloWorld::PathShowScheduleSelector(float) {
    bool anyLeft = false;
    for (size_t i = 0; i < pathPreview.size(); ++i) {
        OnePathDesInfo& path = paths[i];
        std::vector<BallDes>& markers = pathPreview[i];
        int end = int(path.points.size()) - 1202;
        for (size_t k = 0; k < markers.size();) {
            BallDes& m = markers[k];
            m.pos += 18;
            mc::Node* sprite = getChildByTag(m.id);
            // The end is tested before the position is used, so a marker past it never indexes
            // points. After the erase the next marker moves into slot k, which is why k stays.
            if (m.pos >= end) {
                if (sprite) sprite->removeFromParent();
                markers.erase(markers.begin() + long(k));
                continue;
            }
            if (sprite) {
                sprite->setPosition(path.points[size_t(m.pos)]);
                int z = RoadZOrder(path, m.pos);
                if (sprite->getZOrder() != z) sprite->setZOrder(z);
            }
            ++k;
        }
        anyLeft = anyLeft || !markers.empty();
    }
    if (anyLeft) return;
    // The callback is stopped before play starts, or it would find no markers on the next call and
    // start the game again.
    unschedule(schedule_selector(HelloWorld::PathShowScheduleSelector));
    if (gun) gun->runAction(mc::ScaleTo::create(0.4f, 0.9f));
    StartGame();
}

// Starts the callbacks that run the play and turns touches on, so both begin together after the
// preview.
void HelloWorld::StartGame() {
    schedule(schedule_selector(HelloWorld::CheckCollisionScheduleSelector), 0.01f);
    schedule(schedule_selector(HelloWorld::FlyingScheduleSelector), 0.01f);
    schedule(schedule_selector(HelloWorld::ScheduleSelector), 0.01f);
    schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
    schedule(schedule_selector(HelloWorld::CheckAndHandleBugDeathSelector), 0.01f);
    schedule(schedule_selector(HelloWorld::CheckAndDoSpecialBackSelector), 0.3f);
    schedule(schedule_selector(HelloWorld::CheckBossSkillsScheduleSelector), 0.5f);
    playStarted = true;
    setTouchEnabled(true);
    removeChildByTag(100001112);
    CAudioMgr::instance().PlayEffect("roll.mp3");
}

// Measures nine frames. Their summed time times 6 is the factor: at 60 frames a second 9 / 60 x 6
// = 0.9, raised to 1; at 30 it is 1.8. The factor is set before the path speeds are updated, and
// the callback then removes itself.
void HelloWorld::TestFrameSelector(float dt) {
    frameTimeSum += dt;
    ++frameTimeCount;
    if (frameTimeCount != 9) return;
    frameFactor = float(frameTimeSum * 6.0);
    if (frameFactor < 1.f) frameFactor = 1.f;
    UpdateAllPathSpeeds();
    unschedule(schedule_selector(HelloWorld::TestFrameSelector));
}

// Lets stopped chains move again once no ball on any path is past step 19308. One ball at 19309
// holds every path; at 19308 it does not. A speed factor under 1 also keeps them stopped for as
// long as it lasts.
void HelloWorld::CheckPauseScheduleSelector(float) {
    if (!chainsStopped || itemSpeedFactor < 1.f) return;
    for (const OnePathDesInfo& path : paths) {
        for (const BallDes& b : path.balls) {
            if (b.pos > 19308) return;
        }
    }
    chainsStopped = false;
    // The guard lets only a factor of 1 or more through, so this can only bring a higher one down
    // to 1.
    itemSpeedFactor = 1.f;
    UpdateAllPathSpeeds();
}
