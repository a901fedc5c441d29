#pragma once
// The stage layer: one stage being played. One class; its member functions live in
// HelloWorld*.cpp by concern (set-up, HUD, paths, chain, generation, shooter, matching, end).
// Every timer is a member called with the elapsed time; 0.01 s timers fire once a frame.
#include <map>
#include <unordered_map>
#include <vector>

#include "data/BossDes.h"
#include "data/SceneInfo.h"
#include "engine/Armature.h"
#include "engine/Layer.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "stage/HudRecord.h"
#include "stage/ModeRecord.h"
#include "stage/ScoreRecord.h"
#include "stage/ShooterRecord.h"
#include "stage/SpriteTable.h"
#include "stage/StageIds.h"
#include "stage/StagePhase.h"
#include "stage/StageTypes.h"
#include "stage/chain/ChainStep.h"
#include "stage/chain/PathRecord.h"
#include "stage/features/BossRecord.h"
#include "stage/features/CreatureRecord.h"
#include "stage/features/EnergyRecord.h"
#include "stage/features/GuideRecord.h"
#include "stage/features/ItemRecord.h"

class ShotSprite;

// The stage's state is kept in plain records, one per concern, each declared in its concern's
// header; the layer owns one of each and its member functions work on them.
class HelloWorld : public mc::Layer,
                   public ChainRecord,
                   public StageFlowRecord,
                   public ShooterRecord,
                   public StageInfoRecord,
                   public ScoreRecord,
                   public HudRecord,
                   public ItemRecord,
                   public EnergyRecord,
                   public BossRecord,
                   public CreatureRecord,
                   public GuideRecord,
                   public ModeRecord {
public:
    static constexpr int kTag = 121;

    // A stage the set-up refuses (missing from the stage table, or data it cannot be played
    // with) gives the stage map's scene instead.
    static mc::Scene* scene();
    static HelloWorld* create();
    ~HelloWorld() override;
    bool init() override;

    // The layer of the running stage scene, or null.
    static HelloWorld* running();
    // The process-wide ball spacing: path steps between the centres of two touching balls.
    static int ballSpacing();
    static void setBallSpacing(int s);

    // ---- set-up (HelloWorld.cpp)
    bool LoadData();
    void ShowPathInfo();
    void PathShowScheduleSelector(float dt);
    void StartGame();
    void TestFrameSelector(float dt);
    void CheckPauseScheduleSelector(float dt);
    // Stage data a stage cannot be played with: the reason, or null when it is playable.
    static const char* CheckSceneInfoPlayable(const SceneInfo& info);

    // ---- the endless mode and the daily boss (HelloWorldModes.cpp)
    // The stage number the modes play with: late-stage items and awards, no lessons.
    static constexpr int kModeLookStage = 108;
    bool InCampaign() const { return playMode == 0; }
    // The scene of the running mode's table: today's daily boss, or the endless arena.
    int ModeSceneId() const;
    // A mode's stage is decided: its own result board instead of the campaign's overlays.
    void ModeResults(bool won);
    // The endless arenas: stages of the campaign that clear balls, late ones first of all.
    static const std::vector<int>& EndlessArenas();
    // The arena's description turned into the endless mode's: survival runs, one random wave on
    // each path joining the chain at once, no hole allowance, the starting speed.
    void AdaptEndlessInfo(SceneInfo& info);
    // A wave left a path's queue: the next one (AddBall balls more, up to the cap) takes its
    // place and the speed rises by the survival step, never past the survival maximum.
    void EndlessWaveReleased(size_t path, int released);
    // The wave the endless chain has reached: the most waves any path has released.
    int EndlessWaveReached() const;
    float EndlessSpeedAfter(int waves) const;

    // ---- heads-up display and input gating (HelloWorldHud.cpp)
    void BuildCurtainAndPause();
    void ShowWhenCurtainOpens(mc::Node* node);
    void BuildHud();
    // Shows number on the banner and keeps the word beside it.
    void UpdateBanner(int number);
    void ForbidTouch(bool on);
    // The pause overlay stops everything on the stage, the animations of its pictures too
    // (balls flying to the boss, bursts, the gun's skill, particles, armatures).
    void PauseStageChildren(bool paused);
    void AddCoin(int n);
    void AddDiamand(int n);
    void CheckCoinScheduleSelector(float dt);
    void menuPauseCallback(mc::Ref* sender);
    void menuShopCallback(mc::Ref* sender);
    void ItemMallClosed();
    void keyBackClicked() override;

    // ---- paths (HelloWorldPaths.cpp)
    static void AveragePoints(std::vector<mc::Vec2>& points);
    static float CalculateAngel(const mc::Vec2& from, const mc::Vec2& to, float current);
    static float CaculateDistanceBetween(const mc::Vec2& a, const mc::Vec2& b);
    static float CaculateNoSqrtDistanceBetween(const mc::Vec2& a, const mc::Vec2& b);
    // Builds one run-time path from its description (points, road z-orders, hole).
    void BuildPath(const OnePathDes& des);
    // z-order of the road a path step lies on.
    static int RoadZOrder(const OnePathDesInfo& path, int pos);
    static bool CheckTypeInList(int value, const std::vector<int>& list);
    static bool CheckNumberInArray(int value, const std::vector<int>& list);

    // ---- chain (HelloWorldChain.cpp)
    void UpdateAllPathSpeeds();
    // One ball's move by the speed rule of its path (c = the path's frame counter).
    void MoveBySpeedRule(const OnePathDesInfo& path, BallDes& ball) const;
    // Re-places a ball's sprite and shadow at its step (frame, rotation, z-order).
    void PlaceBallSprite(OnePathDesInfo& path, const BallDes& ball, bool turn);
    void PlaceBall(OnePathDesInfo& path, const BallDes& ball, mc::Sprite* sprite, bool turn);
    // How the sprites of the balls a chain step visited follow them: the chain update (shown
    // from the frame after a ball passed the first point), the fast entry (shown at once), a
    // push (turned along the path), or a shift along the path that keeps their facing.
    enum class BallSync { Rolled, Entered, Pushed, Shifted };
    void SyncBalls(OnePathDesInfo& path, const std::vector<chain::Visit>& visits, BallSync how);
    void ScheduleSelector(float dt);
    // The chain update of one path; false when the whole update must end for this frame.
    bool UpdateOnePath(int pathIndex);
    void FastMoveScheduleSelector(float dt);
    void SpeedCheckScheduleSelector(float dt);
    void CheckWarningScheduleSelector(float dt);
    void HandleHoleWarning(const mc::Vec2& point);
    void DangerHelpShow(bool danger);
    int FindBallSeqNum(int id) const;
    void AdjustBallSeqNum(int path, int from, int to);
    int FindLastGetherBallIndexFrom(int start, int path) const;
    int FindFirstGetherBallIndexFrom(int n, int path) const;
    void AdjustBallPos(int path, int id);
    bool CheckBallWavesBigerThanOne(int path) const;
    mc::Sprite* BallSprite(int id) const;
    mc::Sprite* ShadowSprite(int id) const;
    void RemoveBallSprites(int id);

    // ---- generation and colours (HelloWorldGeneration.cpp)
    bool CreateSprites();
    void CheckGeneBallScheduleSelector(float dt);
    void CalculateBallTypes(std::vector<int>& list) const;
    void AcquireCurrentBallTypes(std::vector<int>& list) const;
    static void EraseCoinAndBirdBall(std::vector<int>& list);
    void GenerateAddBalls(std::vector<int>& list) const;
    void CheckAndHandleGunBallType();
    void CheckGunTypeChange();
    int GetBallTypeExcept(int a, int b) const;
    static void RandomEraseSomeBall(int kind, std::vector<int>& colours, const std::vector<int>& keep);
    void FindCanSeeBallsInAllPaths(std::vector<int>& list) const;
    void CheckAndHandleBallAllEraseInWave(int group, int path);
    // A random element of list, or -1 when it is empty (nothing to draw).
    static int RandomElement(const std::vector<int>& list);
    // Creates a ball's sprite and shadow (hidden, rotation -90) under the layer.
    mc::Sprite* CreateBallSprite(const BallDes& ball);
    void CreateGun();

    // ---- shooter timers named by the frame order (HelloWorldShooter.cpp)
    void CheckCollisionScheduleSelector(float dt);
    void FlyingScheduleSelector(float dt);
    void PushScheduleSelector(float dt);
    void PushScheduleSelector1(float dt);

    // ---- matching (HelloWorldMatching.cpp)
    bool ClearSameTypeBalls(int index, int path);
    bool ClearSameTypeBalls1(int index, int path);
    void HandleEraseBack(int index, bool momentum);
    void HandleEraseBack1(int index, bool momentum);
    void EraseBackScheduleSelector(float dt);
    void EraseBackScheduleSelector1(float dt);
    bool CheckAndHandleRollBack(int id, int path, int pos, bool afterErase);
    bool CheckAndHandleRollBack1(int id, int path, int pos, bool afterErase);
    void BackScheduleSelector(float dt);
    void BackScheduleSelector1(float dt);
    void AddScore(int n);
    void AddSpecialScore(int n);
    void EraseSomeBall(int path, int id);
    void CheckBallGroupAndHandle();

    // ---- goals, stars, end and revive (HelloWorldEnd.cpp)
    // Stars for a score: single-precision thresholds T3 x fraction.
    static int CalculateStars(int score, int threeStar, float twoStar, float oneStar);
    void StageTargetShow();
    void TargetShowOverScheduleSelector(float dt);
    void TimeScheduleSelector(float dt);
    void UpdateProcessShow();
    void UpdateStarProcessShow();
    void UpdateUIShow();
    void CheckOverScheduleSelector(float dt);
    void DelayTargetOverShowScheduleSelector(float dt);
    void StageTargetOverShow();
    void menuOkCallback(mc::Ref* sender);
    void SpecialOverEraseBallSelector(float dt);
    void ShowLastBonus();
    void GameEndDelayMoveScheduleSelector(float dt);
    void GameEndBugsMoveScheduleSelector(float dt);
    void GameOverScheduleSelector(float dt);
    void DoGameAward();
    void GameFailureShow();
    void DoRealiveShow();
    void menuRealiveCallback(mc::Ref* sender);
    void menuRealiveCloseCallback(mc::Ref* sender);
    // No revive: the stage ends and what is left of the chain drains into the hole.
    void DeclineRevive();
    void RealiveNow();
    void RealiveScheduleSelector(float dt);
    // Balls still to come plus balls on the paths.
    int BallsLeft() const;

    // ---- the features the core calls (items, energy, bosses, creatures, lessons: features/)
    void UseItem(int item, const mc::Vec2& at);
    void LoadPowerAndProcessBar();
    void UseSpecialItems();
    void LoadSpecialUI();
    void LoadBossInfo();
    void AddSpecialPropsShow();
    void UpdateNormalItemNum();
    bool CheckIfNeedGuide();
    void DoGuide();
    void ItemTimeScheduleSelector(float dt);
    void CheckBirdEatBugsScheduleSelector(float dt);
    void CheckAndHandleItemOutScheduleSelector(float dt);
    void CheckBossSpeedBugsScheduleSelector(float dt);
    void StoneCheckScheduleSelector(float dt);
    void CheckRandomAwardScheduleSelector(float dt);
    void CheckAndHandleBugDeathSelector(float dt);
    void CheckAndDoSpecialBackSelector(float dt);
    void CheckBossSkillsScheduleSelector(float dt);

    // ---- shooter and matching (HelloWorldShooter.cpp, HelloWorldMatching.cpp) ----
    // Touches: every touch of the multi-touch events goes to touchBegan/Moved/Ended.
    void ccTouchesBegan(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void ccTouchesMoved(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void ccTouchesEnded(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void touchBegan(const mc::Vec2& point);
    void touchMoved(const mc::Vec2& point);
    void touchEnded(const mc::Vec2& point);
    // A shot at a point made by the tutorial.
    void DoClick(const mc::Vec2& point);
    // Aims and fires at a point (the tap from its aiming step on); false when nothing was fired.
    bool FireShot(const mc::Vec2& point, bool byTutorial);
    // Nearest mask centre within a squared distance of 1000000: (d squared, z-order, r squared).
    struct MaskDistance {
        float distance2 = 100000000.f;
        int zOrder = 10000;
        float radius2 = 2000.f;
    };
    MaskDistance CaculateMinDistanceToNodes(float x, float y) const;
    // From ball `from` towards the front: the first ball of a path within 36 points of the shot
    // and not under a mask, or -1.
    int FindHitBall(int path, const mc::Vec2& shot, int from) const;
    // The shot becomes a chain ball next to ball j of path l; false when it cannot go in there.
    bool InsertShot(const FlyingDes& shot, mc::Sprite* sprite, int l, int j);
    // Effect of a power shot on the hit ball; true when the shot is used up, false when the
    // kind passes over this ball.
    bool HandlePowerHit(const FlyingDes& shot, const mc::Vec2& at, int l, int j);
    void RemoveShot(size_t index);
    void PushOnePath(int path);
    void MoveCallBack();
    void MoveCallBack1();
    void MoveEnded(int path);
    void BallMoveCallBack(mc::Node* sprite);
    void BallMoveCallBack1(mc::Node* sprite);
    void BallMoveEnded(mc::Node* sprite, int path);

    // Matching (both paths share one body; the twins above are the timers' entry points).
    bool ClearSameTypeBallsOn(int index, int path);
    void HandleEraseBackOn(int path, int index, bool momentum);
    void EraseBackOnePath(int path);
    bool CheckAndHandleRollBackOn(int id, int path, int pos, bool afterErase);
    void BackOnePath(int path);
    // Erases ball index of a path, scoring 10 x erasedCount + bonus in a run and 50 alone;
    // false when it stayed (an iced ball loses one level of ice instead).
    bool EraseOneBall(int path, int index, bool inRun);
    void ShowCounterLabel(const char* picture, int number, const mc::Vec2& at, float rise);
    void DropComboAwardItem(int path, const mc::Vec2& at);

    // Entry points of features that the shot and the matching call into.
    void AddEnergy(float amount, const mc::Vec2& from);
    void HandleBirdFlyAlway(const mc::Vec2& from);
    void HandleCoinFlyAlway(const mc::Vec2& from);
    void AttackBossCallBack(mc::Node* ball);
    void BomberOverCallBack(mc::Node* ball);
    void HandBomb(const mc::Vec2& point, int radius);
    void HandleFireBallEffect(const mc::Vec2& point);
    void HandleMutiChangeColor(const mc::Vec2& point, int colour);
    void HandleEraseSomeColor(const mc::Vec2& point, int colour);
    bool CheckCollisionWIthStone(const mc::Vec2& point);
    bool CheckCollisionWithAwardItem(mc::Vec2& out, const mc::Vec2& point);
    void DoSpecialRandAward(const mc::Vec2& point);
    bool CheckCollionAndHandleRandomItem(const mc::Vec2& point);
    void AddFlyViewToBall(mc::Sprite* shot, int kind);
    void ShakeScene(int ticks, float interval, float amplitude, bool randomly);
    // Damage scope of an item's skill at the player's level.
    int ItemDamageScope(int item) const;

    // ---- end of shooter and matching ----

    // The stage state is in the records above (public: the runner's state line and the tests read it).

private:
    HelloWorld() = default;
    // create(), telling whether a failed set-up refused the stage's data.
    static HelloWorld* Build(bool& refused);
    // Set-up steps that can fail; false ends the set-up.
    bool ShowBackground();
    void BuildDecorations();
    void BuildMasks();
    void ChooseStartBalls();
    // Ball and shadow sprites by tag without a walk over the children; entries are retained
    // and checked against the layer on every lookup, so a sprite removed elsewhere is dropped.
    mutable SpriteTable spriteCache_;
    // The 40 rolling frames of each ball type, filled when the type is first drawn.
    std::map<int, std::vector<mc::RefPtr<mc::SpriteFrame>>> moveFrames_;
    std::vector<const std::vector<mc::RefPtr<mc::SpriteFrame>>*> moveFramesByType_;  // into moveFrames_
    // The balls the last chain step visited; kept to walk the chains without allocating.
    std::vector<chain::Visit> visits_;
    const std::vector<mc::RefPtr<mc::SpriteFrame>>& MoveFrames(int type);

    // ---- tutorial (features/HelloWorldGuide.cpp; CheckIfNeedGuide, DoGuide and
    // BomberOverCallBack are declared above). guideRunning keeps the player's taps and the item
    // buttons off while the stage-1 or stage-5 script or the chest lesson runs, and stops the
    // roll-back check of a match.
public:
    void GuideDelayScheduleSelector(float dt);
    void CheckRandomAwardGuideScheduleSelector(float dt);
    // Watches a guided shot until it has erased balls or plainly will not.
    void GuideShotWatchScheduleSelector(float dt);
    void BaseGuideNotification1(mc::Ref* object);
    void BaseGuideNotification2(mc::Ref* object);
    void BaseGuideNotification3(mc::Ref* object);
    void BaseGuideNotification4(mc::Ref* object);
    void ChangeBallGuideNotification1(mc::Ref* object);
    void RandomAwardGuideNotification1(mc::Ref* object);
    void SaveBirdsGuideNotification1(mc::Ref* object);
    void SaveBirdsGuideNotification2(mc::Ref* object);
    void SaveBirdsGuideNotification3(mc::Ref* object);
    // The chest lesson of stage 2 for a chest that has just come (the regular chest timer calls
    // this for every chest): shown for the first chest of a play while stage 2 is unseen, and
    // then marked as seen when markSeen.
    void RandomAwardGuideForChest(const mc::Vec2& chest, bool markSeen);


private:
    // Shows a new overlay over the stage, which stands still under it.
    class GuideLayer* OpenGuide();
    // Where ball index of path 0 is now (the nearest ball there is when the chain is shorter);
    // false when path 0 has no balls.
    bool GuideBallPoint(int index, mc::Vec2& out) const;
    // As the two above, ending the script when there is no overlay or no ball.
    class GuideLayer* OpenGuideOrEnd();
    bool GuideBallPointOrEnd(int index, mc::Vec2& out);
    // A guided shot at point, watched so that a shot that erases nothing ends the lesson.
    void GuidedShot(const mc::Vec2& point);
    // The running script ends here: the player's taps and item buttons count again.
    void EndGuideScript();
    // Chest lesson step: flying shots dropped, stage paused, overlay at the chest.
    void ShowChestGuide(const mc::Vec2& chest);
    // The stage-1 lessons that follow a guided shot's burst.
    void ShowChangeBallGuide();
    void ShowComboWords();
    // ---- end of tutorial

    // ---- energy, gun skill and bosses (features/HelloWorldEnergy.cpp, features/HelloWorldBoss.cpp,
    // features/HelloWorldBossAttacks.cpp; AddEnergy, LoadPowerAndProcessBar, LoadBossInfo,
    // AttackBossCallBack and the two boss timers are declared above)
public:
    // Energy. The bar's vertical scale is energy / power; a gun without a skill has no bar.
    void GunsPowerCallBack(mc::Node* carrier);
    // One second's drain (from TimeScheduleSelector), which also sets the energy per ball.
    void DrainEnergy();
    // Boss attacks on the gun: cut the energy by a percentage; spin the gun for some seconds.
    void DoDeduceGunPower(int percent);
    void DoBadToGuns(int seconds);
    void GunRotateOverCallBack();
    // Ends a spin whose gun was replaced before the rotation could end it.
    void GunSpinCheckScheduleSelector(float dt);

    // Bosses. Movements of a boss animation by index: 0 "Hit", 1 "StandBy", 2 "Push".
    static constexpr int kBossHit = 0;
    static constexpr int kBossStandBy = 1;
    static constexpr int kBossPush = 2;
    void animationEvent(mc::Armature* armature, mc::MovementEventType type, const std::string& movement);
    // True while the boss animation idles, the only time it may attack.
    bool BossStandingBy() const;
    // Starts an attack of a kind: remembered in bossSkill, acted out at the end of "Push".
    void StartBossAttack(int kind);
    // The end of "Push": the attack being played acts, and the boss idles again.
    void BossAttackLands();
    void PowerTheBugs(const mc::Vec2& point);
    void BossCircleCallBack();
    void DoBossChangeColor(int count);
    void DoBossFreezeBalls(int count);
    bool DoBossEatBoxes(int seconds, int percent);
    // A boss notice picture that rises while fading, then goes. Notices queue: one shows at a
    // time, in a band of the screen away from the gun.
    void ShowBossNotice(const char* picture, float seconds, int opacity, int zOrder = 1000000000);
    void ShowNextNotice();
    void NoticeDoneCallBack(mc::Node* notice);
    // Where a notice of that height starts (it rises 100 points): clear of the gun and the HUD.
    float NoticeBandY(float height) const;
    // The hole counter and the score meter with its star marks (built once the stage's target
    // is read), and their updates.
    void BuildReadableHud();
    void UpdateHoleCounter();
    void UpdateScoreMeter();
    // A shock ring at a point that grows while fading out in 1 s.
    mc::Sprite* ShowShockRing(const mc::Vec2& at);
    // The end: the last words, the death or the freeing, the key, then the stage's result.
    void BossDefeated();
    void BossWordsNotification(mc::Ref* object);
    void BossDeath();
    void BossFreed();
    void VisibleCallBack(mc::Node* node);
    void BossCallBack(mc::Node* node);
    void BossOverTextShowScheduleSelector(float dt);

    // ---- end of energy, gun skill and bosses

    // ---- items and power balls (features/HelloWorldItems.cpp, HelloWorldPowerBalls.cpp,
    // HelloWorldItemImpacts.cpp, HelloWorldItemButtons.cpp, HelloWorldSpecialItems.cpp; UseItem,
    // UseSpecialItems, AddSpecialPropsShow, UpdateNormalItemNum, ItemTimeScheduleSelector and the
    // impacts the shot collision calls are declared above)
public:
    void DoUseItemShow(int item, const mc::Vec2& at);
    // Timed items: a new one replaces the running one; none starts while the chains retreat
    // after a revive.
    void HandSlowDown(const mc::Vec2& at);
    void HandStop(const mc::Vec2& at);
    void HandBack(const mc::Vec2& at);
    // Power-ball items: each loads its kind into the gun.
    void HandFunctionBall(const mc::Vec2& at);
    void HandShotBomb(const mc::Vec2& at);
    void HandFirBall(const mc::Vec2& at);
    void HandMutiChangeColor(const mc::Vec2& at);
    void HandClearSameBalls(const mc::Vec2& at);
    void HandSingleColor(const mc::Vec2& at);
    // End of an item's flight to the gun (the carrier's tag is the kind): loads 1 or 2 balls.
    void ColorBallActionCallBack1(mc::Node* carrier);
    // Destroys the balls whose path point lies within radius of point (the rearmost ball of a
    // chain and wave-end balls excepted); quarterEnergy gives a quarter of the usual energy.
    void BombBallsInSrope(const mc::Vec2& point, int radius, bool quarterEnergy);
    void FireBallBombInScope(const mc::Vec2& point, int radius, bool quarterEnergy);
    // A bomb ball's hit on the chain.
    void HandleShotBombImpact(const mc::Vec2& point);
    void reLoadSpecialItems();
    void menuUseItemCallback(mc::Ref* sender);
    void UpdateNormalItemNum(mc::Node* button);
    static bool ItemButtonAllowed(int stage, int item);


private:
    // The player's level of an item, or 4 once when an item button marked it (the mark is taken).
    int TakeButtonLevel(int item);
    // Clears the running timed item and starts kind for seconds; false while the chains retreat.
    bool StartTimedItem(int kind, float seconds);
    // Starts feeding balls power balls of kind to the gun: the item flies from at towards the gun.
    void StartPowerBallFeed(int kind, int balls, const mc::Vec2& at);
    void DestroyBallsInScope(const mc::Vec2& point, int radius, bool quarterEnergy, bool burn);
    void ReleaseInsertion(OnePathDesInfo& path, int id);
    void BurnBallSprite(mc::Sprite* sprite);
    mc::Sprite* DetachBallSprite(int id);
    void ShowFiftyLabel(const mc::Vec2& at);
    // ---- end of items and power balls

    // ---- creatures and effects (features/HelloWorldBugs.cpp, HelloWorldBirdsCoins.cpp,
    // HelloWorldStones.cpp, HelloWorldEffects.cpp; HandleBirdFlyAlway, HandleCoinFlyAlway,
    // CheckCollisionWIthStone, ShakeScene, LoadSpecialUI and the creature timers are declared above)
public:
    // Beetles. Beetles of waves are the type-100 balls of the chains; item beetles run from the
    // holes back towards the path start and eat the balls they meet.
    void HandBugs(const mc::Vec2& point);
    void BugsMoveScheduleSelector(float dt);
    void BirdEatBugsCallBack();
    void HandBirdEatBugs();
    // End of a dying beetle's picture (path 0, path 1 and later): counts it on a kill-beetles stage.
    void BugDeathCallBack(mc::Node* bug);
    void BugDeathCallBack1(mc::Node* bug);
    void AddBugKillNum();
    // One frame of a running beetle: 12 steps back, turned along the path, on its road's z-order.
    void MoveBug(BugDes& bug);
    // Beetle ball `index` of a path leaves its chain and dies; a bird's prey always fades out.
    void KillBeetle(int path, int index, bool byBird);
    // A point just off the screen on a side drawn at random, where birds come from and go to.
    static mc::Vec2 OffScreenPoint();
    // A spinning coin on the award carrier at a point, for the caller to move.
    mc::Sprite* MakeCoinCarrier(const mc::Vec2& at);
    // A "10" score label at a point that waits `delay` s, rises 80 points in `rise` s and goes.
    void ShowTenLabel(const mc::Vec2& at, float delay, float rise);
    // A counted target (beetles, birds, coins) is met: the stage is decided and its end notice
    // follows 3 s later. Runs once.
    void CountedTargetComplete();
    // Stones: every place, or stoneLimit places drawn without repeats; later stones rise on free
    // places.
    void GenerateStones();
    void RaiseStone(int place, int zOrder, bool rising);
    // Screen shake and boss clouds; a cloud record is {threshold, lifetime s, x, y, scale %,
    // rotation deg}.
    void ShakyScheduleSelector(float dt);
    void GenerateClound(const FiveNum& record);

    // ---- end of creatures and effects

    // ---- meteor shower, award items, chest, gap attraction (features/HelloWorldMeteor.cpp,
    // HelloWorldAwards.cpp, HelloWorldGapAttraction.cpp; CheckAndHandleItemOutScheduleSelector,
    // CheckRandomAwardScheduleSelector, CheckAndDoSpecialBackSelector, CheckCollisionWithAwardItem,
    // DoSpecialRandAward and CheckCollionAndHandleRandomItem are declared above)
public:
    static constexpr int kChestTag = 123456789;       // the chest, a child of the layer
    static constexpr int kChestLightTag = 123456790;  // the light turning behind it
    static constexpr int kRockTag = 100003301;        // a meteor rock in flight
    // Meteor shower (items 9 and 13): 128 targets over the whole screen, three rocks every 0.1 s
    // until every target has had its rock. A shower started while one runs refills the targets
    // and throws three more rocks each run.
    void HandAtombomb(const mc::Vec2& at);
    void AtombScheduleSelector(float dt);
    // A rock lands: shock wave, sometimes a coin, and the balls within 60 points are destroyed.
    void AtomCallBack(mc::Node* rock);
    // The first, bigger rock of a shower shakes the screen when it lands.
    void StoneGroundCallBack();
    // A coin (or a diamond) that flies from a point off the bottom of the screen in 3 s.
    void CoinPop(const mc::Vec2& from);
    void DiamondPop(const mc::Vec2& from);
    // Chest life, each second from TimeScheduleSelector: ages the chest, fades it out at the end.
    void AgeChest(float dt);
    // A chest's item reached the gun: it is used.
    void SkillToGunCallBack(mc::Node* carrier);
    // The item ids a chest can hold on a stage.
    static const std::vector<int>& ChestItems(int stage);


private:
    // Throws one rock from start to end in 1 s; the first rock of a shower also shakes the screen.
    void ThrowRock(const mc::Vec2& start, const mc::Vec2& end, bool first);
    // The carrier that coins, diamonds and chest items fly on: "point.png" with its trail.
    mc::Sprite* MakeAwardCarrier(const mc::Vec2& at);
    void PopAward(const mc::Vec2& from, bool diamond);
    // The shock-wave frames, cut once from their pictures with the size of the first.
    std::vector<mc::RefPtr<mc::SpriteFrame>> shockFrames_;
    // ---- end of meteor shower, award items, chest, gap attraction

public:
};
