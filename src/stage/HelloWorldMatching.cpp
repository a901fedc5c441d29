// Matching: the run at a ball, erasing with its score, combos and streaks, the recoil of the
// segment behind a gap, the roll-back that closes a gap of like colours, and the single-ball
// erase and regrouping that items use. Both paths share one body per operation; the names
// ending in 1 are the path-1 entry points the timers need.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "common/Contains.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "stage/CounterLabelPlace.h"
#include "stage/HelloWorld.h"
#include "stage/chain/ChainStep.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kIceTag = 1001;
constexpr int kLabelZ = 100000;
constexpr float kLabelDrift = 14.f;  // a counter label rises at most this far, so stacks stay apart
constexpr float kLabelPop = 1.1f;    // the scale a counter label pops up to
constexpr float kLabelTrim = 14.f;   // of a counter label's height: margin its neighbours may share

// Combo award kinds of a stage and path.
std::vector<int> ComboAwardKinds(int stage, int path) {
    switch (stage) {
        case 1: return {4};
        case 2: return {1, 4};
        case 3: return path == 0 ? std::vector<int>{1, 4} : std::vector<int>{1, 3};
        case 4: return path == 0 ? std::vector<int>{4, 7} : std::vector<int>{3, 4, 7};
        case 5: return {1, 3, 4};
        case 6: return {4, 8, 12};
        case 7: return {2, 1, 7};
        case 8: return {2, 3, 6};
        case 9: return {2, 6, 10};
        case 10: return {1, 10, 11};
        default: return {2, 1, 3, 4, 6, 8, 10, 11, 12, 7};
    }
}

const char* AwardIcon(int kind) {
    switch (kind) {
        case 1: return "SlowDown_Icon.png";
        case 2: return "Pause_Icon.png";
        case 3: return "FuctionBall_Icon.png";
        case 4: return "Bomb_Icon.png";
        case 5: return "ShotBomb_Icon.png";
        case 6: return "Back_Icon.png";
        case 7: return "FireBall_Icon.png";
        case 8: return "MutiChangeColor_Icon.png";
        case 10: return "Bugs_Icon.png";
        case 11: return "EraseColor_Icon.png";
        case 12: return "SingleChangeColor_Icon.png";
        default: return nullptr;
    }
}

const char* EraseSound(int chainStep) {
    switch (chainStep) {
        case 1: return "collapse_1.mp3";
        case 2: return "match_1.mp3";
        case 3: return "match_2.mp3";
        case 4: return "match_3.mp3";
        default: return "match_4.mp3";
    }
}

}  // namespace

// ---- twins

bool HelloWorld::ClearSameTypeBalls(int index, int path) { return ClearSameTypeBallsOn(index, path); }
bool HelloWorld::ClearSameTypeBalls1(int index, int path) { return ClearSameTypeBallsOn(index, path); }
void HelloWorld::HandleEraseBack(int index, bool momentum) { HandleEraseBackOn(0, index, momentum); }
void HelloWorld::HandleEraseBack1(int index, bool momentum) { HandleEraseBackOn(1, index, momentum); }
void HelloWorld::EraseBackScheduleSelector(float) { EraseBackOnePath(0); }
void HelloWorld::EraseBackScheduleSelector1(float) { EraseBackOnePath(1); }
bool HelloWorld::CheckAndHandleRollBack(int id, int path, int pos, bool afterErase) {
    return CheckAndHandleRollBackOn(id, path, pos, afterErase);
}
bool HelloWorld::CheckAndHandleRollBack1(int id, int path, int pos, bool afterErase) {
    return CheckAndHandleRollBackOn(id, path, pos, afterErase);
}
void HelloWorld::BackScheduleSelector(float) { BackOnePath(0); }
void HelloWorld::BackScheduleSelector1(float) { BackOnePath(1); }

// ---- the match check

bool HelloWorld::ClearSameTypeBallsOn(int a, int l) {
    if (l < 0 || size_t(l) >= paths.size() || l > 1) return false;
    OnePathDesInfo& path = paths[size_t(l)];
    // A push that has not made its room yet goes on: a check elsewhere on the path (a roll-back
    // reaching contact), or the shot's move ending first, must not leave the new ball standing
    // on the ball ahead of it. The push's own end checks for a match again.
    if (!chain::PushRoomMade(path, ballSpacing())) {
        if (l == 0) path.insertMark = false;
        // An insertion at the front has no push of its own: the room an earlier one left
        // unfinished is made by the push timer all the same.
        schedule(l == 0 ? schedule_selector(HelloWorld::PushScheduleSelector)
                        : schedule_selector(HelloWorld::PushScheduleSelector1),
                 0.001f);
    } else {
        path.pushing = false;
        if (l == 0) path.insertMark = false;
        path.chainFree = true;
        unschedule(l == 0 ? schedule_selector(HelloWorld::PushScheduleSelector)
                          : schedule_selector(HelloWorld::PushScheduleSelector1));
    }
    std::vector<BallDes>& balls = path.balls;
    const int count = int(balls.size());
    if (a < 0 || a >= count) return false;
    const int s = ballSpacing();
    const BallDes start = balls[size_t(a)];
    const bool rainbow = start.prop == power::kRainbow;

    // The run: the start ball, then the touching balls of its colour ahead, then behind. A
    // rainbow ball takes each side's neighbour colour (a wave-end ball gives that side nothing).
    const int frontColour = rainbow ? (a > 0 ? balls[size_t(a - 1)].type : -1) : start.type;
    const int rearColour = rainbow ? (a + 1 < count ? balls[size_t(a + 1)].type : -1) : start.type;
    int front = a;
    while (front > 0 && frontColour != 100 && balls[size_t(front - 1)].type == frontColour &&
           balls[size_t(front - 1)].pos <= balls[size_t(front)].pos + s + 3) {
        --front;
    }
    int rear = a;
    while (rear + 1 < count && rearColour != 100 && balls[size_t(rear + 1)].type == rearColour &&
           balls[size_t(rear)].pos <= balls[size_t(rear + 1)].pos + s + 3) {
        ++rear;
    }
    const int runSize = rear - front + 1;
    const int f = (front == 0 || a == count - 1) ? -1 : balls[size_t(front - 1)].id;
    if (front > 0 && rear + 1 < count) {
        const BallDes& ahead = balls[size_t(front - 1)];
        const BallDes& behind = balls[size_t(rear + 1)];
        const bool aheadTouches = ahead.pos <= balls[size_t(front)].pos + s + 3;
        const bool behindTouches = balls[size_t(rear)].pos <= behind.pos + s + 3;
        if (aheadTouches && behindTouches && ahead.group != behind.group) {
            AdjustBallSeqNum(l, ahead.group, behind.group);
        }
    }
    const int c = balls[size_t(rear)].pos;

    bool erase = runSize >= 3 || rainbow;
    // A check that did not come from the player (a roll-back contact) at the second-to-last ball.
    if (runSize >= 3 && a == count - 2 && !path.playerInsert) erase = false;
    if (!erase) {
        path.comboCount = 0;
        CheckAndHandleRollBackOn(start.id, l, 0, false);
        path.playerInsert = false;
        return false;
    }

    mc::Vec2 at = path.points[size_t(std::max(0, std::min(start.pos, int(path.points.size()) - 1)))];
    if (mc::Sprite* sprite = BallSprite(start.id)) at = sprite->getPosition();
    if (++path.comboCount > 1) {
        ShowCounterLabel("ui_comboX.png", path.comboCount, at, 100.f);
        AddScore(path.comboCount * 100 - 100);
    }
    if (itemGuidePending && eraseStreak == 4) {
        itemGuideTrigger = 1;
        const int button = stageId == 3 ? 3 : stageId == 4 ? 7 : 6;
        if (mc::Node* item = itemMenu ? itemMenu->getChildByTag(button) : nullptr) item->setVisible(true);
        DoGuide();
    }
    ++path.chainStep;
    ++eraseStreak;
    CAudioMgr::instance().PlayEffect(EraseSound(path.chainStep));
    if (eraseStreak > 2) ShowCounterLabel("ui_chainX.png", eraseStreak, at + mc::Vec2(0.f, 30.f), 100.f);
    if (eraseStreak % 3 == 0) {
        CAudioMgr::instance().PlayEffect("Combo_Award_Item.mp3");
        DropComboAwardItem(l, at);
    }

    std::vector<int> runIds;
    runIds.push_back(start.id);
    for (int k = a - 1; k >= front; --k) runIds.push_back(balls[size_t(k)].id);
    for (int k = a + 1; k <= rear; ++k) runIds.push_back(balls[size_t(k)].id);
    int lastGroup = start.group;
    for (int id : runIds) {
        for (int k = 0; k < int(balls.size()); ++k) {
            if (balls[size_t(k)].id != id) continue;
            if (balls[size_t(k)].type == balltype::kWaveEnd) break;
            lastGroup = balls[size_t(k)].group;
            EraseOneBall(l, k, true);
            break;
        }
    }
    CheckAndHandleBallAllEraseInWave(lastGroup, l);

    // Knock back the segment behind the gap.
    if (f == -1) {
        HandleEraseBackOn(l, 0, true);
    } else {
        int fi = -1;
        for (int k = 0; k < int(balls.size()); ++k) {
            if (balls[size_t(k)].id == f) fi = k;
        }
        if (fi >= 0 && fi + 1 < int(balls.size()) &&
            balls[size_t(fi)].pos - balls[size_t(fi + 1)].pos <= (runSize + 1) * s + 3) {
            int end = fi + 1;
            while (end + 1 < int(balls.size()) && balls[size_t(end + 1)].pos >= balls[size_t(end)].pos - s - 3) ++end;
            HandleEraseBackOn(l, end, true);
        }
    }
    if (!guideRunning) CheckAndHandleRollBackOn(f, l, c, true);
    CheckAndHandleGunBallType();
    path.playerInsert = false;
    return true;
}

// ---- erasing one ball

bool HelloWorld::EraseOneBall(int l, int index, bool inRun) {
    OnePathDesInfo& path = paths[size_t(l)];
    BallDes ball = path.balls[size_t(index)];
    mc::Sprite* sprite = BallSprite(ball.id);
    if (sprite) sprite->stopAllActions();
    if (ball.frozen >= 1) {
        path.balls[size_t(index)].frozen -= 1;
        if (mc::Node* ice = sprite ? sprite->getChildByTag(kIceTag) : nullptr) {
            mc::Animate* crack = stageart::MakeFrameAnimation("Iceball_%d.png", 0, 8, 0.02f);
            ice->runAction(mc::Sequence::create(crack, mc::RemoveSelf::create()));
        }
        return false;
    }
    // The move that would have ended this ball's insertion was stopped above: a beetle or the
    // hole eater taking an arriving shot must let its chain go, or the chain stays held.
    ReleaseInsertion(path, ball.id);
    const mc::Vec2 at = sprite ? sprite->getPosition() : path.points[size_t(ball.pos)];
    AddEnergy(energyPerBall, at);
    if (ball.type == 21) HandleBirdFlyAlway(at);
    if (ball.type == 20) HandleCoinFlyAlway(at);
    if (mc::Sprite* shadow = ShadowSprite(ball.id)) shadow->removeFromParent();
    spriteCache_.erase(ball.id);
    spriteCache_.erase(ball.id + tag::kShadowOffset);
    if (sprite) {
        // The sprite outlives its record while it animates: it must not answer to the id.
        sprite->setTag(-1);
        if ((stageType == stagetype::kKillBoss || stageType == stagetype::kSaveBoss) && Contains(bossAttackColours, ball.type)) {
            sprite->runAction(mc::Sequence::create(
                mc::Spawn::create(mc::MoveTo::create(0.5f, bossPos), mc::ScaleTo::create(0.2f, 0.4f)),
                mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::AttackBossCallBack))));
        } else {
            sprite->removeAllChildren();
            sprite->setScale(1.f);
            mc::Animate* split = nullptr;
            const auto& infos = CConfigFileMgr::instance().GetBallDesInfo();
            auto des = infos.find(ball.type);
            if (des != infos.end() && des->second.splitFrameCount > 0) {
                char format[64];
                std::snprintf(format, sizeof format, "%s_%%d.png", des->second.splitFrameName);
                split = stageart::MakeFrameAnimation(format, 0, des->second.splitFrameCount - 1,
                                                     des->second.splitFrameInternal);
            }
            sprite->runAction(mc::Sequence::create(
                split, mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::BomberOverCallBack))));
        }
    }
    ++path.erasedCount;
    AddScore(inRun ? path.erasedCount * 10 + scoreBonusPerBall : 50);
    path.lastErasedPos = ball.pos;
    path.balls.erase(path.balls.begin() + index);
    if (ball.prop != 0 && ball.prop != power::kRainbow) UseItem(ball.prop, at);
    return true;
}

void HelloWorld::EraseSomeBall(int l, int id) {
    if (l < 0 || size_t(l) >= paths.size()) return;
    std::vector<BallDes>& balls = paths[size_t(l)].balls;
    int index = -1;
    for (int k = 0; k < int(balls.size()); ++k) {
        if (balls[size_t(k)].id == id) index = k;
    }
    if (index < 0) {
        CheckAndHandleGunBallType();
        return;
    }
    if (balls[size_t(index)].type == balltype::kWaveEnd) return;
    const int group = balls[size_t(index)].group;
    EraseOneBall(l, index, false);
    CheckAndHandleBallAllEraseInWave(group, l);
    CheckAndHandleGunBallType();
}

// ---- labels, score and the combo award

// A combo or chain label: its words and number pop up together, stand still long enough to be
// read and fade as they drift up. It stands where the balls went, moved only as far as needed to
// stay on screen, off the gun, the HUD and the labels still showing; when the screen has no room
// left, the oldest label gives way.
void HelloWorld::ShowCounterLabel(const char* picture, int number, const mc::Vec2& at, float rise) {
    mc::Sprite* label = stageart::MakeSprite(picture);
    if (!label) return;
    label->setCascadeOpacityEnabled(true);  // the number fades with its picture
    const mc::Size words = label->getContentSize();
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    float width = words.width;
    if (mc::LabelAtlas* digits = mc::LabelAtlas::create(text, "ui_combochain_num.png", 24, 27, '0')) {
        digits->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        digits->setPosition(words.width + 10.f, words.height / 2.f);
        label->addChild(digits);
        width += 10.f + digits->getContentSize().width;
    }
    // Words and number together are centred on the label's position.
    if (words.width > 0.f) label->setAnchorPoint(mc::Vec2(width / 2.f / words.width, 0.5f));
    const float drift = std::min(rise, kLabelDrift);
    // The words picture has room round its letters for the rim and shadow; stacked labels may
    // share that margin.
    const mc::Size box(width * kLabelPop, std::max(0.f, words.height - kLabelTrim));
    const mc::Vec2 gunAt = gun ? gun->getPosition() : mc::Vec2(-1000.f, -1000.f);
    mc::Vec2 centre = at;
    std::vector<mc::Rect> taken;
    for (;;) {
        counterLabels.erase(std::remove_if(counterLabels.begin(), counterLabels.end(),
                                           [](const CounterLabelSlot& s) { return !s.label->getParent(); }),
                            counterLabels.end());
        taken = hudBelowBand;
        for (const CounterLabelSlot& s : counterLabels) taken.push_back(s.space);
        if (counterlabel::Place(at, box, drift, taken, gunAt, centre) || counterLabels.empty()) break;
        counterLabels.front().label->removeFromParent();
    }
    label->setPosition(centre);
    label->setScale(0.6f);
    addChild(label, kLabelZ);
    counterLabels.push_back({mc::RefPtr<mc::Sprite>(label), counterlabel::Space(centre, box, drift)});
    label->runAction(mc::Sequence::create(
        {mc::ScaleTo::create(0.12f, kLabelPop), mc::ScaleTo::create(0.08f, 1.f), mc::DelayTime::create(0.45f),
         mc::Spawn::create(mc::MoveBy::create(0.3f, mc::Vec2(0.f, drift)), mc::FadeTo::create(0.3f, 0)),
         mc::RemoveSelf::create()}));
}

void HelloWorld::AddScore(int n) {
    score += n;
    UpdateStarProcessShow();
    if (scoreLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", score);
        scoreLabel->setString(text);
    }
}

void HelloWorld::AddSpecialScore(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    mc::LabelAtlas* label = mc::LabelAtlas::create(text, "ui_number_alluse_1.png", 22, 32, '0');
    if (label) {
        label->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        label->setPosition(400.f, 240.f);
        label->setScale(1.5f);
        addChild(label, 100000000);
    }
    AddScore(n);
    if (label) {
        label->runAction(mc::Sequence::create(mc::DelayTime::create(0.2f),
                                              mc::MoveBy::create(1.5f, mc::Vec2(0.f, 100.f)), mc::RemoveSelf::create()));
    }
}

void HelloWorld::DropComboAwardItem(int l, const mc::Vec2& at) {
    const int kind = RandomElement(ComboAwardKinds(stageId, l));
    if (kind < 0) return;
    mc::Sprite* item = stageart::MakeSprite("point.png");
    if (!item) item = mc::Sprite::create();
    item->setPosition(at);
    item->setScale(0.7f);
    addChild(item, 999991, kind);
    const mc::Vec2 centre(item->getContentSize().width / 2, item->getContentSize().height / 2);
    if (mc::Sprite* light = stageart::MakeSprite("ui_Special_Light.png")) {
        light->setPosition(centre);
        light->setOpacity(1);
        light->setOpacity(250);
        light->runAction(mc::RotateBy::create(400.f, 36000.f));
        light->runAction(mc::RepeatForever::create(
            mc::Sequence::create(mc::ScaleTo::create(1.f, 1.2f), mc::ScaleTo::create(1.f, 1.f))));
        item->addChild(light, 1, 1005);
    }
    if (const char* iconName = AwardIcon(kind)) {
        if (mc::Sprite* icon = stageart::MakeSprite(iconName)) {
            icon->setPosition(centre);
            item->addChild(icon, 2, 1001);
        }
    }
    const long dx = lrand48() % 80 - 40;
    const long dy = lrand48() % 80 - 40;
    int x = int(at.x + float(dx));
    int y = int(at.y + float(dy));
    x = std::max(30, std::min(770, x));
    y = std::max(30, std::min(420, y));
    item->runAction(mc::MoveTo::create(1.f, mc::Vec2(float(x), float(y))));
    NewItemOutLast entry;
    entry.lifeTicks = 15;
    entry.sprite = item;
    awardItems.push_back(entry);
}

// ---- recoil

void HelloWorld::HandleEraseBackOn(int l, int index, bool momentum) {
    if (l < 0 || size_t(l) >= paths.size() || l > 1) return;
    OnePathDesInfo& path = paths[size_t(l)];
    const std::vector<BallDes>& balls = path.balls;
    const int count = int(balls.size());
    if (count == 0 || (count == 1 && index == 0) || index < 0 || index >= count) return;
    const int s = ballSpacing();
    int front = index;
    while (front > 0 && balls[size_t(front - 1)].pos - balls[size_t(front)].pos == s) --front;
    int rear = index;
    while (rear + 1 < count && balls[size_t(rear)].pos - balls[size_t(rear + 1)].pos == s) ++rear;
    path.erasingIds.clear();
    for (int k = front; k <= rear; ++k) path.erasingIds.push_back(balls[size_t(k)].id);
    path.recoilSpeed = momentum ? path.rollBackSpeed : 6;
    path.recoilTicks = 0;
    path.recoiling = true;
    const mc::SEL_SCHEDULE timer = l == 0 ? schedule_selector(HelloWorld::EraseBackScheduleSelector)
                                          : schedule_selector(HelloWorld::EraseBackScheduleSelector1);
    unschedule(timer);
    schedule(timer, 0.01f);
}

// The segment moves back v, v, v, v - 1, v - 1, v - 1, ... 1, 1, 1 steps: 3v(v + 1)/2 in all.
void HelloWorld::EraseBackOnePath(int l) {
    OnePathDesInfo& path = paths[size_t(l)];
    const mc::SEL_SCHEDULE timer = l == 0 ? schedule_selector(HelloWorld::EraseBackScheduleSelector)
                                          : schedule_selector(HelloWorld::EraseBackScheduleSelector1);
    if (path.recoilSpeed > 0 && ReviveOffered()) return;
    const chain::RecoilResult result = chain::RecoilStep(path, ballSpacing(), visits_);
    if (result == chain::RecoilResult::Over) {
        unschedule(timer);
        path.recoiling = false;
        path.erasingIds.clear();
        return;
    }
    SyncBalls(path, visits_, BallSync::Shifted);
    chain::CheckPath(path, ballSpacing());
}

// ---- roll-back

bool HelloWorld::CheckAndHandleRollBackOn(int id, int l, int pos, bool afterErase) {
    if (l < 0 || size_t(l) >= paths.size() || l > 1) return false;
    OnePathDesInfo& path = paths[size_t(l)];
    const std::vector<BallDes>& balls = path.balls;
    if (balls.empty()) {
        path.comboCount = 0;
        return false;
    }
    if (id == -1) return false;
    const int s = ballSpacing();
    int startId = -1;
    int found = -1;
    for (int k = 0; k + 1 < int(balls.size()); ++k) {
        if (balls[size_t(k)].id != id) continue;
        found = k;
        const BallDes& b = balls[size_t(k)];
        const BallDes& behind = balls[size_t(k + 1)];
        if ((behind.type == b.type || behind.type == balltype::kWaveEnd) && behind.pos + s + 10 < b.pos) {
            startId = b.id;
        } else if (k > 0 && balls[size_t(k - 1)].type == b.type && balls[size_t(k - 1)].pos > b.pos + s + 10) {
            startId = balls[size_t(k - 1)].id;
        }
        break;
    }
    if (startId < 0) {
        if (afterErase && found >= 0 && path.comboCount > 1 && found + 1 < int(balls.size()) &&
            balls[size_t(found + 1)].pos >= pos - s - 3) {
            HandleEraseBackOn(l, found + 1, true);
        }
        return false;
    }
    path.rollBackId = startId;
    const mc::SEL_SCHEDULE timer = l == 0 ? schedule_selector(HelloWorld::BackScheduleSelector)
                                          : schedule_selector(HelloWorld::BackScheduleSelector1);
    unschedule(timer);
    schedule(timer, 0.01f);
    path.rollBackTicks = 0;
    path.rollBackSpeed = 0;
    path.rollingBack = true;
    return true;
}

// The front segment waits 12 frames, then rolls back 2 steps a frame, one step a frame faster
// every 4 frames, until it touches the rear segment; then the match check runs at the contact.
void HelloWorld::BackOnePath(int l) {
    OnePathDesInfo& path = paths[size_t(l)];
    const mc::SEL_SCHEDULE timer = l == 0 ? schedule_selector(HelloWorld::BackScheduleSelector)
                                          : schedule_selector(HelloWorld::BackScheduleSelector1);
    if (ReviveOffered()) return;
    int b = -1;
    const chain::RollBackResult result = chain::RollBackStep(path, ballSpacing(), frameFactor, b, visits_);
    if (result == chain::RollBackResult::Gone) {
        unschedule(timer);
        path.rollingBack = false;
        return;
    }
    if (result == chain::RollBackResult::Waiting) return;
    SyncBalls(path, visits_, BallSync::Shifted);
    chain::CheckPath(path, ballSpacing());
    if (result == chain::RollBackResult::Moving) return;
    unschedule(timer);
    path.rollingBack = false;
    const bool erased = l == 0 ? ClearSameTypeBalls(b, 0) : ClearSameTypeBalls1(b, 1);
    if (!erased) HandleEraseBackOn(l, b, false);
}

// ---- regrouping after items erased balls

void HelloWorld::CheckBallGroupAndHandle() {
    int current = -1;
    const int s = ballSpacing();
    for (int l = 0; l < int(paths.size()); ++l) {
        std::vector<BallDes>& balls = paths[size_t(l)].balls;
        bool missingEnd = false;
        for (int k = int(balls.size()) - 1; k >= 0; --k) {
            BallDes& b = balls[size_t(k)];
            if (b.group == current) continue;
            if (b.type == balltype::kWaveEnd) {
                current = b.group;
            } else if (k == int(balls.size()) - 1) {
                current = b.group;
                missingEnd = true;
            } else {
                AdjustBallSeqNum(l, b.group, current);
            }
        }
        if (!missingEnd || balls.empty()) continue;
        BallDes end;
        end.id = ++nextBallTag;
        end.type = 100;
        end.pos = balls.back().pos - s;
        end.path = l;
        end.group = balls.back().group;
        if (CreateBallSprite(end)) {
            balls.push_back(end);
        } else {
            --nextBallTag;
        }
    }
}
