/*
 * Shows pictures that rise from the centre while fading, and takes the layer down after the last
 * one. Every show operation raises total for each picture or line it starts, and each one's action
 * ends in PictureDoneCallBack, which raises finished. When the two counts meet, FinishIfDone
 * starts the removal. A picture that cannot be made still has to be counted as finished, or the
 * layer would stay on the scene for good.
 */
#include "ui/WordsLayer.h"

#include <string>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "ui/StageArt.h"

namespace {

const mc::Vec2 kStart(400.f, 240.f);
const mc::Vec2 kEnd(400.f, 340.f);
// The fade stops at 50 of 255; the removal that follows takes away the rest.
constexpr uint8_t kEndOpacity = 50;
// Half of a line's one-second rise, so a line is 50 points up when the next one appears.
constexpr float kLineDelay = 0.5f;
constexpr float kCountHeight = 30.f;
constexpr float kPlatePad = 14.f;  // points of plate around a line

// The picture of an award entry (coins, a special or normal item, a gun), or null.
mc::Sprite* EntryPicture(const AwardInfo& entry) {
    // An id that is not in its table gives null like an unknown type, and MakeLine then closes the
    // gap.
    const CConfigFileMgr& data = CConfigFileMgr::instance();
    switch (entry.type) {
        case 1: return stageart::MakeSprite("ui_Choose_Item_coin.png");
        case 2: {
            auto it = data.GetSpecialItemInfo().find(entry.id);
            return it == data.GetSpecialItemInfo().end() ? nullptr : stageart::MakeSprite(it->second.image1);
        }
        case 3: {
            auto it = data.GetNormalItemInfo().find(entry.id);
            return it == data.GetNormalItemInfo().end() ? nullptr : stageart::MakeSprite(it->second.image1);
        }
        case 4: {
            const auto& guns = data.GetShopInfo().guns;
            auto it = guns.find(entry.id);
            return it == guns.end() ? nullptr : stageart::MakeSprite(it->second.icon);
        }
        default: return nullptr;
    }
}

}  // namespace

WordsLayer* WordsLayer::create() {
    auto* layer = new WordsLayer();
    if (!layer->init()) {
        // Not yet handed to the autorelease pool at this point, so it is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The dimmer is optional: without its picture the layer still works, so this does not fail.
bool WordsLayer::init() {
    if (mc::Sprite* mask = stageart::MakeSprite("Mask.png")) {
        mask->setPosition(kStart);
        mask->setOpacity(50);
        addChild(mask, 0);
    }
    return true;
}

void WordsLayer::ShowNoMoney() { ShowPicture("ui_Notice_Coin.png", 1.f); }
void WordsLayer::ShowKillDailyBoss() { ShowPicture("ui_Daily_Boss_Notice1.png", 1.f); }
void WordsLayer::ShowNhHealth() { ShowPicture("ui_Daily_Boss_Notice.png", 1.f); }
void WordsLayer::ShowUnlockStage() { ShowPicture("level_unlock_UnlockedNotice.png", 1.f); }
void WordsLayer::ShowNeedLastStage() { ShowPicture("level_unlock_UnlockedNotice2.png", 2.f); }

void WordsLayer::ShowDataDamaged() {
    // No words picture says this: the box of the notices with the text drawn in the UI font.
    mc::Sprite* box = stageart::MakeSprite("Guide_Notice_Box_Bg.png");
    // An empty sprite takes the place of a missing box, so the message is shown even when the
    // pictures are not there.
    if (!box) box = mc::Sprite::create();
    const mc::Size size = box->getContentSize();
    // Leaves 20 points on each side of the box: 400 wide gives 360 for the text. The empty sprite
    // has no width, so a fixed 360 is used.
    const float width = size.width > 40.f ? size.width - 40.f : 360.f;
    if (mc::LabelTTF* text = mc::LabelTTF::create("The game data is damaged.\nReinstall the game to play the stages.",
                                                  "DejaVuSans-Bold", 20.f, mc::Size(width, 0.f),
                                                  mc::TextAlignment::Center)) {
        text->setPosition(mc::Vec2(size.width * 0.5f, size.height * 0.5f));
        box->addChild(text, 1);
    }
    ShowNode(box, 3.f);
}

void WordsLayer::ShowPicture(const char* file, float seconds) { ShowNode(stageart::MakeSprite(file), seconds); }

void WordsLayer::ShowNode(mc::Node* picture, float seconds) {
    ++total;
    // Nothing would ever call back for a null picture, so it is counted as finished here and the
    // layer can still leave.
    if (!picture) {
        ++finished;
        FinishIfDone();
        return;
    }
    picture->setPosition(kStart);
    addChild(picture, 1);
    picture->runAction(mc::Sequence::create(
        {mc::Spawn::create({mc::MoveTo::create(seconds, kEnd), mc::FadeTo::create(seconds, kEndOpacity)}),
         mc::CallFuncN::create(this, callfuncN_selector(WordsLayer::PictureDoneCallBack))}));
}

// Line k waits k x 0.5 s and then rises for 1 s, so four entries are done after 2.5 s. All the
// lines are counted in this loop, so the layer cannot leave between two of them.
void WordsLayer::ShowOtherItemInfo(const std::vector<AwardInfo>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        ++total;
        mc::Node* line = MakeLine(list[k]);
        // All lines start at the same place; hidden until their delay ends, they do not cover each
        // other.
        line->setVisible(false);
        addChild(line, 1);
        const bool coins = list[k].type == 1;
        line->runAction(mc::Sequence::create(
            {mc::DelayTime::create(kLineDelay * float(k)), mc::Show::create(),
             mc::CallFunc::create([coins] {
                 if (coins) CAudioMgr::instance().PlayEffect("Money.mp3");
             }),
             mc::Spawn::create({mc::MoveTo::create(1.f, kEnd), mc::FadeTo::create(1.f, kEndOpacity)}),
             mc::CallFuncN::create(this, callfuncN_selector(WordsLayer::PictureDoneCallBack))}));
    }
    // Matters for an empty list, where both counts may be equal already and no call-back will
    // come; otherwise it returns without effect while lines are pending.
    FinishIfDone();
}

// "You get", the entry's picture, "x" and the count, side by side and centred as a whole; the
// health pictures stand alone.
mc::Node* WordsLayer::MakeLine(const AwardInfo& entry) const {
    mc::Node* line = mc::Node::create();
    // The fade runs on the line node alone; cascading passes it on to the pictures and digits
    // inside.
    line->setCascadeOpacityEnabled(true);
    line->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    line->setPosition(kStart);
    std::vector<mc::Node*> parts;
    if (entry.type == kHealthSpeedKind || entry.type == kMaxHealthKind) {
        parts.push_back(stageart::MakeSprite(entry.type == kHealthSpeedKind ? "ui_Health_Speed.png" : "ui_Health_Max_2.png"));
    } else {
        parts.push_back(stageart::MakeSprite("ui_YouGet.png"));
        parts.push_back(EntryPicture(entry));
        parts.push_back(stageart::MakeSprite("ui_x_1.png"));
        mc::LabelAtlas* count = mc::LabelAtlas::create(std::to_string(entry.number), "ui_number_alluse_1.png", 22, 32, '0');
        if (count) count->setScale(kCountHeight / 32.f);
        parts.push_back(count);
    }
    // Each part is put with its left edge at the running width: parts 80, 40 and 20 wide go to x
    // 0, 80 and 120, and the line is 140 wide. Parts that could not be made take no room.
    float width = 0.f, height = 0.f;
    for (mc::Node* part : parts) {
        if (!part) continue;
        const mc::Size s = part->getContentSize();
        part->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        part->setPositionX(width);
        width += s.width * part->getScaleX();
        if (s.height * part->getScaleY() > height) height = s.height * part->getScaleY();
        line->addChild(part);
    }
    // A second pass, because the tallest part is known only after the first.
    for (mc::Node* part : parts) {
        if (part) part->setPositionY(height / 2.f);
    }
    // A dark plate under the line keeps it readable over the board it slides across.
    if (mc::Sprite* plate = stageart::MakeSprite("ui_notice_plate.png")) {
        const mc::Size ps = plate->getContentSize();
        plate->setPosition(mc::Vec2(width / 2.f, height / 2.f));
        if (ps.width > 0.f && ps.height > 0.f) {
            plate->setScaleX((width + kPlatePad * 2.f) / ps.width);
            plate->setScaleY((height + kPlatePad) / ps.height);
        }
        line->addChild(plate, -1);
    }
    // The middle anchor works from this size; without it the row would start at the centre of the
    // screen instead of being centred there.
    line->setContentSize(mc::Size(width, height));
    return line;
}

void WordsLayer::ShowAwardInfo(int kind) {
    if (kind == 2) {
        ShowOtherItemInfo({{3, 3, 4}, {3, 6, 4}, {3, 7, 4}, {3, 9, 2}});
    } else if (kind == 6) {
        ShowOtherItemInfo({{1, 0, 500}, {kHealthSpeedKind, 0, 0}, {kMaxHealthKind, 0, 0}});
    } else {
        // A kind without a list adds nothing, so this lets an otherwise idle layer remove itself.
        FinishIfDone();
    }
}

void WordsLayer::PictureDoneCallBack(mc::Node* picture) {
    ++finished;
    // The picture is still running the sequence that made this call, so its removal is left to a
    // further action.
    picture->runAction(mc::RemoveSelf::create());
    FinishIfDone();
}

// Removal runs as an action, so that no show operation or call-back removes the layer under
// its caller.
void WordsLayer::FinishIfDone() {
    // The tag check keeps a second call from starting another removal while one is already
    // running.
    if (finished < total || getActionByTag(kRemoveTag)) return;
    mc::Action* remove = mc::RemoveSelf::create();
    remove->setTag(kRemoveTag);
    runAction(remove);
}
