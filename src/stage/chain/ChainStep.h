#pragma once
// The chain step: every way a ball moves along its path, as plain functions over the path
// records (stage/chain/PathRecord.h). No sprites and no scheduler here: each function changes
// `pos` (and the bookkeeping fields) and lists the balls it visited; the stage layer then makes
// their sprites follow (HelloWorld::SyncBalls) and acts on the outcome (sounds, erasing,
// the revive offer). To find where a ball's position changes, read this file's functions.
//
// Order of one frame. The layer's timers fire in the order they were first scheduled; StartGame
// starts the first five in this order, the others start later and so run after them:
//
//   | # | timer (HelloWorld::)                      | step here             | what moves                                   |
//   |---|-------------------------------------------|-----------------------|----------------------------------------------|
//   | 1 | CheckCollisionScheduleSelector            | (InsertShot)          | a shot that touches a ball joins the chain   |
//   | 2 | FlyingScheduleSelector                    | -                     | the shots in flight (FlyingDes x, y)         |
//   | 3 | ScheduleSelector                          | AdvancePath           | speed rule, contact push, wave merge, holes  |
//   | 4 | FastMoveScheduleSelector                  | FastEntryStep         | new waves race in                            |
//   | 5 | CheckAndHandleBugDeathSelector            | -                     | (beetles caught up by their wave)            |
//   | 6 | PushScheduleSelector, ...1                | PushStep, CloseUp     | balls ahead of an inserted ball make room    |
//   | 7 | EraseBackScheduleSelector, ...1           | RecoilStep            | the segment behind a gap recoils             |
//   | 8 | BackScheduleSelector, ...1                | RollBackStep          | the front segment rolls back onto the rear   |
//   | 9 | RealiveScheduleSelector                   | -                     | (ends the retreat after a revive)            |
//
// Steps 3 and 4, and 6 to 8, do nothing while the revive offer is open (the layer asks
// StageFlowRecord::ChainsHeld first), so no ball moves under the offer.
//
// Invariants, checked by CheckPath after every step in builds with asserts (a break is written
// to stderr as a "chain fault" line, then asserted):
//   - the balls of a path are ordered: pos of ball k - 1 >= pos of ball k;
//   - outside an insertion (chainFree and not pushing), neighbours stand at least spacing - 8 apart;
//     (both between balls short of the hole: balls past it are swallowed one a frame and may
//     pile up there)
//   - every pos indexes the path's points.
#include <vector>

#include "stage/chain/PathRecord.h"

namespace chain {

// A ball visited by a step: its index after the step and its position before it.
struct Visit {
    int index = 0;
    int before = 0;
};

// The most a push, a roll-back or any ordinary step moves a ball forward in one frame.
constexpr int kPushLimit = 8;

// The touching run around a ball: its rear end (the walk stops before the first ball more than
// S + 1 behind the one ahead) and its front end (after the first ball more than S + 20 ahead of
// the one behind it; the front ball is never compared).
int LastOfRun(const std::vector<BallDes>& balls, int start, int spacing);
int FirstOfRun(const std::vector<BallDes>& balls, int n, int spacing);

// Facing from one point to the next (degrees clockwise), or `current` where the two are one point.
float Facing(const mc::Vec2& from, const mc::Vec2& to, float current);
// Fills the per-point facing and road z-order of a built path.
void PreparePath(OnePathDesInfo& path);
// Facing of a ball on a step (degrees clockwise), or `current` where the path has no direction.
float AngleAt(const OnePathDesInfo& path, int pos, float current);
// z-order of the road a step lies on.
int ZOrderAt(const OnePathDesInfo& path, int pos);

// This frame's step of the speed rule for every ball of a path (c = its frame counter, already
// advanced): below one step a frame, single steps on q of every 10 frames; above, double steps
// on q of every 10 frames. Not used where the whole speed is added at once (wholeSpeed).
int SpeedRuleDelta(float speed, int frameCounter, bool reverse);

// The rules of this frame's chain update, from the stage's flow.
struct AdvanceRules {
    int spacing = 44;
    bool reverse = false;       // the chains move back towards the start
    bool wholeSpeed = false;    // stage decided or revive retreat: pos += speed each frame
    bool retreat = false;       // the chains retreat after a revive
    bool declined = false;      // the revive was declined; every ball at the hole is swallowed
    bool atHoleLimit = false;   // ballsInHole == inHoleLimit: the next ball at a hole offers a revive
    bool holeEater = false;     // the hole eats balls (a pre-stage item) while it has some left
};

// What ended a path's walk.
enum class AdvanceEvent {
    Walked,       // the walk went through
    HoleEater,    // ball `index` is to be eaten by the hole; the path's walk ends
    Swallowed,    // ball `index` is to be swallowed by the hole; the path's walk ends
    ReviveOffer,  // a ball reached the hole at the limit: the whole update ends, the offer opens
};
struct AdvanceOutcome {
    AdvanceEvent event = AdvanceEvent::Walked;
    int index = -1;
};

// One frame of a path's chain update: every group is pushed from its rear. The rear-most ball
// of a group drives, balls in contact (at most S ahead) are pushed, a part beyond a gap waits,
// a group that runs into the group ahead takes that group's number. The balls held by an
// insertion and those under a recoil are left to their own steps. Advances frameCounter.
AdvanceOutcome AdvancePath(OnePathDesInfo& path, const AdvanceRules& rules, std::vector<Visit>& visits);

// One frame of a fast entry: `step` steps for every ball that moves (the rear-most, a ball of
// another group than the one behind it, and a same-group ball in contact), up to the segment
// held by an insertion. True when the entry is over for this path (fastEntry cleared).
bool FastEntryStep(OnePathDesInfo& path, int step, int spacing, int finishDistance, std::vector<Visit>& visits);

// What a push frame found.
enum class PushResult {
    Gone,     // the inserted ball is no longer on the path
    Waiting,  // the ball ahead still stands too close: the push goes on next frame
    Done,     // the room is made (CloseUp has run); nothing moved this frame
    DoneMoved // the room is made and balls moved in this frame
};
// One frame of an insertion push: the balls ahead of the inserted ball (heldBallId) move
// forward at most 8 steps a frame until it has room; `index` is its index.
PushResult PushStep(OnePathDesInfo& path, int spacing, int& index, std::vector<Visit>& visits);
// True when no push runs, its ball is gone or the front ball, or the ball ahead of it stands at
// least S ahead of heldPos.
bool PushRoomMade(const OnePathDesInfo& path, int spacing);
// From ball `index` towards the front, every ball closer than S to the one behind it moves to
// exactly S ahead of it.
void CloseUp(OnePathDesInfo& path, int index, int spacing, std::vector<Visit>& visits);

// One frame of a recoil (erasingIds, recoilSpeed, recoilTicks); false when it is over.
enum class RecoilResult { Waiting, Moved, Over };
RecoilResult RecoilStep(OnePathDesInfo& path, int spacing, std::vector<Visit>& visits);

// One frame of a roll-back (rollBackId, rollBackTicks, rollBackSpeed). `index` is the rear end
// of the rolling segment when the result is Contact. It waits while an insertion in the rolling
// segment (or at its rear end) makes room, or it would roll balls back into balls being pushed.
enum class RollBackResult { Gone, Waiting, Moving, Contact };
RollBackResult RollBackStep(OnePathDesInfo& path, int spacing, float frameFactor, int& index,
                            std::vector<Visit>& visits);

// The invariants above (asserts only; nothing in release builds).
void CheckPath(const OnePathDesInfo& path, int spacing);

}  // namespace chain
