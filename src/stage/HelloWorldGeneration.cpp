// Ball generation: waves with the run rule, clouds and ice on new balls, the colours present
// on the paths and the gun's two balls.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

// These stage kinds never run out of waves: CreateSprites refills a path's empty wave queue from
// the stage's own list for them, while other kinds stop once the queue is used up.
bool IsTargetKindWithEndlessWaves(int type) {
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 7;
}

// Keeps the order in which values first appear; a value already in the list changes nothing.
void AppendDistinct(std::vector<int>& list, int value) {
    for (int v : list) {
        if (v == value) return;
    }
    list.push_back(value);
}

// A random index of 0 .. k - 1 whose colour differs from avoid; any index when every entry has
// that colour (so the draw always ends).
int DrawIndexAvoiding(const std::vector<int>& colours, int avoid) {
    // The list must not be empty, since the draw takes a remainder by its size.
    const long k = long(colours.size());
    bool other = false;
    for (int c : colours) other = other || c != avoid;
    int a = int(lrand48() % k);
    while (other && colours[size_t(a)] == avoid) a = int(lrand48() % k);
    return a;
}

}  // namespace

// Gives -1 for an empty list, so a caller that can pass one must test for it before using the
// result as a type.
int HelloWorld::RandomElement(const std::vector<int>& list) {
    if (list.empty()) return -1;
    return list[size_t(lrand48() % long(list.size()))];
}

// Needs ball.id, type, pos and a valid path index set beforehand. The ball and its shadow are
// found later by tag: the id itself, and the id plus kShadowOffset. Returns null only for a type
// the ball table lacks.
mc::Sprite* HelloWorld::CreateBallSprite(const BallDes& ball) {
    const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
    auto des = balls.find(ball.type);
    if (des == balls.end()) return nullptr;
    mc::Sprite* sprite = stageart::MakeSprite(des->second.name);
    // A missing picture still yields an empty sprite, so the ball keeps a node to move and erase.
    if (!sprite) sprite = mc::Sprite::create();
    // Ball pictures are scaled against a spacing of 40: a spacing of 30 gives 0.75. The wave-end
    // ball has a fixed scale.
    const float scale = ball.type == balltype::kWaveEnd ? 1.4f : float(ballSpacing()) / 40.f;
    const OnePathDesInfo& path = paths[size_t(ball.path)];
    // A position off the path, such as a negative one, has no point to look up, so the sprite
    // waits outside the screen.
    const mc::Vec2 at = ball.pos >= 0 && size_t(ball.pos) < path.points.size() ? path.points[size_t(ball.pos)]
                                                                               : mc::Vec2(-100.f, -100.f);
    sprite->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    sprite->setScale(scale);
    sprite->setRotation(-90.f);
    sprite->setPosition(at);
    sprite->setVisible(false);
    addChild(sprite, 1, ball.id);
    if (mc::Sprite* shadow = stageart::MakeSprite("yinying.png")) {
        shadow->setScale(scale);
        shadow->setPosition(at.x - 2.f, at.y - 6.f);
        shadow->setVisible(false);
        addChild(shadow, 0, ball.id + tag::kShadowOffset);
    }
    return sprite;
}

// Releases at most one wave per path, appending its balls behind those already there, so
// path.balls runs from front to rear. A path is passed over while its last ball is too near the
// entrance or its queue is empty. Returns true when a path that received a wave has fastEntry set,
// which makes the caller start the fast roll-in.
bool HelloWorld::CreateSprites() {
    if (StageEnding() || !sceneInfo) return false;
    const GameTarget& target = sceneInfo->target;
    const int a = target.minContinusBallNum;
    const int b = target.maxContinusBallNum;
    const int s = ballSpacing();
    const long k = long(colourSet.size());
    int n = 0;
    bool result = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        OnePathDesInfo& path = paths[i];
        int p = kPathLeadIn;
        bool hasPrevious = false;
        int previous = 0;
        if (path.balls.empty()) {
            path.fastEntry = true;
            path.freshWave = true;
        } else {
            const BallDes& rear = path.balls.back();
            const int c = target.ballOutDisCondition[i];
            // The rear ball must be more than c spacings past the lead-in. With c = 5 and s = 40,
            // the next wave waits until the rear is over 200 points beyond it.
            if (c * s >= rear.pos - kPathLeadIn) continue;
            if (c == 0) {
                // A distance of 0 joins the new wave directly to the rear ball. Stepping the
                // number back cancels the increment below, so the wave takes the latest group
                // number instead of a new one.
                --waveSeq;
                p = rear.pos - s;
            }
            hasPrevious = true;
            previous = rear.type;
        }
        // Counted even when the queue turns out to be empty, so group numbers may have gaps.
        ++waveSeq;
        if (waves[i].empty()) continue;
        const BallOutDes wave = waves[i].front();
        // A random wave's num includes the wave-end ball: 10 means 9 coloured balls and the end. A
        // fixed list gets one place more than it names.
        const int count = wave.type == 0 ? wave.num : int(wave.nums.size()) + 1;
        int A = 0;
        // A random wave with no colour left to draw sends its wave-end ball only.
        const bool drawColours = wave.type == 0 && k > 0;
        // The first colour differs from the rear ball ahead, so a new wave does not lengthen that
        // ball's run.
        if (drawColours) A = hasPrevious ? DrawIndexAvoiding(colourSet, previous) : int(lrand48() % k);
        for (int j = 0; j < count; ++j) {
            int type = 100;
            if (wave.type != 0) {
                if (j < int(wave.nums.size())) type = wave.nums[size_t(j)];
            } else if (drawColours) {
                int B = A;
                // n drives the run rule. With a = 2, b = 3 and extraRun = 0, two balls share a
                // colour (n = 2), then the third is drawn freely. If it matches, n goes to 3 and
                // then 4 below, which forces a change on the fourth; if it differs, n restarts and
                // the new colour gets its second ball.
                if (n < a) {
                    B = A;
                } else if (n > b + extraRun) {
                    // With a single colour there is nothing to change to, and the draw below would
                    // not end.
                    if (k > 1) {
                        do B = int(lrand48() % k); while (B == A);
                    }
                    n = 0;
                } else {
                    B = int(lrand48() % k);
                    n = B == A ? n + 1 : 0;
                }
                // The last place keeps type 100, the wave-end ball, whatever was drawn.
                if (j < count - 1) type = colourSet[size_t(B)];
                A = B;
            } else if (j < count - 1) {
                continue;
            }
            BallDes ball;
            // The id is only claimed once the sprite exists, so a failed ball uses up no number.
            ball.id = nextBallTag + 1;
            ball.type = type;
            // Places follow j, not the number of balls made. From p = 460 with s = 40 they are
            // 460, 420, 380 and so on.
            ball.pos = p - j * s;
            ball.path = int(i);
            ball.group = waveSeq;
            mc::Sprite* sprite = CreateBallSprite(ball);
            if (!sprite) continue;  // a type "Balls.xml" does not describe: its place stays empty
            ++nextBallTag;
            if (type != balltype::kWaveEnd) {
                // cloudAdd is a percentage: 30 accepts 30 of the 100 possible remainders. iceAdd
                // works the same way.
                if (sceneInfo->cloudAdd > 0 && lrand48() % 100 < sceneInfo->cloudAdd) {
                    if (mc::Sprite* cloud = stageart::MakeSprite("Clound.png")) {
                        cloud->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
                        sprite->addChild(cloud, 2, 1000001);
                    }
                }
                if (sceneInfo->iceAdd > 0 && lrand48() % 100 < sceneInfo->iceAdd) {
                    if (mc::Sprite* ice = stageart::MakeSprite("Ice.png")) {
                        ice->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
                        sprite->addChild(ice, 2, 1001);
                    }
                    // Set even if the ice picture is missing, and before the record is copied into
                    // the path. EraseOneBall takes this layer off first and leaves the ball in
                    // place.
                    ball.frozen = 1;
                }
            }
            path.balls.push_back(ball);
            ++n;
        }
        waves[i].erase(waves[i].begin());
        if (playMode == CGameStatusMgr::kEndless) EndlessWaveReleased(i, count);
        // The size test covers a stage that lists waves for fewer paths than it has.
        if (waves[i].empty() && IsTargetKindWithEndlessWaves(stageType) && i < target.ballOut.size()) {
            waves[i] = target.ballOut[i];
        }
        result = result || path.fastEntry;
    }
    return result;
}

// Timer entry. The sound and the 0.01 s roll-in timer start only when a released wave asks for a
// fast entry; other waves join silently.
void HelloWorld::CheckGeneBallScheduleSelector(float) {
    if (StageEnding()) return;
    if (!CreateSprites()) return;
    CAudioMgr::instance().PlayEffect("roll.mp3");
    schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
}

// Replaces the list with the stage's colour sequence, then adds colours that occur only in its
// fixed waves. Needs sceneInfo to be set.
void HelloWorld::CalculateBallTypes(std::vector<int>& list) const {
    list = sceneInfo->ballSeq;
    for (const std::vector<BallOutDes>& path : sceneInfo->target.ballOut) {
        for (const BallOutDes& wave : path) {
            if (wave.type != 1) continue;
            for (int c : wave.nums) AppendDistinct(list, c);
        }
    }
}

// Adds to what the list already holds, so callers start with an empty one. Balls not yet on the
// visible path count too.
void HelloWorld::AcquireCurrentBallTypes(std::vector<int>& list) const {
    for (const OnePathDesInfo& path : paths) {
        for (const BallDes& b : path.balls) {
            if (b.type != balltype::kWaveEnd) AppendDistinct(list, b.type);
        }
    }
}

// Types 20 and 21 are the coin and bird balls, which must not be loaded into the gun.
void HelloWorld::EraseCoinAndBirdBall(std::vector<int>& list) {
    std::vector<int> kept;
    for (int c : list) {
        if (c != 20 && c != 21) kept.push_back(c);
    }
    list.swap(kept);
}

// A fallback for when the paths offer no usable colour: only an empty list is filled, from the
// stage's colour set.
void HelloWorld::GenerateAddBalls(std::vector<int>& list) const {
    if (!list.empty()) return;
    for (int c : colourSet) {
        if (c != 20 && c != 21) list.push_back(c);
    }
}

// Replaces gun balls whose colour has left the paths. It reads the paths as they stand, so erasing
// code calls it after removing its balls. With 3 and 5 present and the gun holding 3 and 7, only
// the second is redrawn.
void HelloWorld::CheckAndHandleGunBallType() {
    if (!gun) return;
    std::vector<int> present;
    AcquireCurrentBallTypes(present);
    EraseCoinAndBirdBall(present);
    GenerateAddBalls(present);
    if (present.empty()) return;
    const int x = RandomElement(present);
    const int y = RandomElement(present);
    const bool current = CheckTypeInList(gun->GetCurrentColor(), present);
    const bool next = CheckTypeInList(gun->GetNextColor(), present);
    if (current && next) return;
    if (current) {
        // -1 stands in the place of the ball whose colour is still present.
        gun->UpdateBallType(-1, x);
    } else if (next) {
        gun->UpdateBallType(x, -1);
    } else {
        gun->UpdateBallType(x, y);
    }
}

void HelloWorld::CreateGun() {
    gun = ShotSprite::create();
    if (!gun) return;
    // Starts almost invisible; CheckGunTypeChange grows a replacement gun to 0.7.
    gun->setScale(0.01f);
    gun->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    gun->setPosition(float(sceneInfo->gunPosX), float(sceneInfo->gunPosY));
    addChild(gun, 999990);
    // Recorded only after success, so a failed creation is tried again at the next
    // CheckGunTypeChange.
    gunId = CGameStatusMgr::instance().GetCurGunID();
}

void HelloWorld::CheckGunTypeChange() {
    if (CGameStatusMgr::instance().GetCurGunID() == gunId) return;
    if (gun) gun->removeFromParent();
    gun = nullptr;
    CreateGun();
    if (!gun) return;
    std::vector<int> present;
    AcquireCurrentBallTypes(present);
    EraseCoinAndBirdBall(present);
    // No colour on the paths means nothing to draw from, so both balls get a fixed type.
    if (present.empty()) {
        gun->UpdateBalls(4, 4);
    } else {
        gun->UpdateBalls(RandomElement(present), RandomElement(present));
    }
    gun->runAction(mc::ScaleTo::create(0.4f, 0.7f));
}

// Returns b when the set has two entries or fewer, or holds nothing besides a and b. From 1, 2, 3
// with a = 1 and b = 2 the result is 3.
int HelloWorld::GetBallTypeExcept(int a, int b) const {
    if (colourSet.size() <= 2) return b;
    bool other = false;
    for (int c : colourSet) other = other || (c != a && c != b);
    // Without this the redraw below could go on for ever.
    if (!other) return b;
    int c = RandomElement(colourSet);
    while (c == a || c == b) c = RandomElement(colourSet);
    return c;
}

// Drops one randomly chosen colour, with all its repeats, from the list. Coin and bird types stay,
// and for kinds up to 2 so do the colours in keep. The list is unchanged if nothing may go.
void HelloWorld::RandomEraseSomeBall(int kind, std::vector<int>& colours, const std::vector<int>& keep) {
    std::vector<int> candidates;
    for (int c : colours) {
        if (c == 20 || c == 21) continue;
        if (kind <= 2 && CheckTypeInList(c, keep)) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return;
    const int drop = RandomElement(candidates);
    std::vector<int> kept;
    for (int c : colours) {
        if (c != drop) kept.push_back(c);
    }
    colours.swap(kept);
}

// Collects ball ids, not colours: those past the lead-in that are neither wave-end balls nor
// frozen.
void HelloWorld::FindCanSeeBallsInAllPaths(std::vector<int>& list) const {
    for (const OnePathDesInfo& path : paths) {
        for (const BallDes& b : path.balls) {
            if (b.pos > kPathLeadIn && b.type != balltype::kWaveEnd && b.frozen == 0) list.push_back(b.id);
        }
    }
}

// A wave whose coloured balls are all gone loses its wave-end ball: it fades out and leaves.
// Waves that merged carry several wave-end balls; they all go once only they are left.
void HelloWorld::CheckAndHandleBallAllEraseInWave(int group, int path) {
    if (path < 0 || size_t(path) >= paths.size()) return;
    std::vector<BallDes>& balls = paths[size_t(path)].balls;
    int left = 0;
    for (const BallDes& b : balls) {
        if (b.group != group) continue;
        // One coloured ball left means the wave is still alive, and nothing has been touched so
        // far.
        if (b.type != balltype::kWaveEnd) return;
        ++left;
    }
    if (left == 0) return;
    // k advances only past other groups' balls; erasing moves the next ball into the same index.
    for (size_t k = 0; k < balls.size();) {
        if (balls[k].group != group) {
            ++k;
            continue;
        }
        const int id = balls[k].id;
        if (mc::Sprite* shadow = ShadowSprite(id)) shadow->removeFromParent();
        if (mc::Sprite* sprite = BallSprite(id)) {
            // The record goes at once, while the sprite fades for half a second and then removes
            // itself.
            sprite->runAction(mc::Sequence::create({mc::FadeTo::create(0.5f, 1), mc::RemoveSelf::create()}));
        }
        spriteCache_.erase(id);
        spriteCache_.erase(id + tag::kShadowOffset);
        balls.erase(balls.begin() + long(k));
    }
}
