// The lessons of the tutorial overlay: what each shows, how long its words wait, where its board
// goes when the pointing starts, and the notification that ends it.
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "stage/guide/GuideLayer.h"
#include "stage/guide/LightSprite.h"
#include "ui/StageArt.h"

namespace {

// The button position of a normal item, or the centre of the screen when the item is unknown.
mc::Vec2 ItemButtonAt(int id) {
    const auto& items = CConfigFileMgr::instance().GetNormalItemInfo();
    auto it = items.find(id);
    if (it == items.end()) return mc::Vec2(400.f, 240.f);
    return mc::Vec2(it->second.posX, it->second.posY);
}

}  // namespace

// ---- stage 1

void GuideLayer::StartBasicGuide(const mc::Vec2& point) {
    // Starts a chain in which each step books the next: these words stand 4 s, BasicFirstWordsOver
    // takes 0.5 s to shrink them, BasicSecondWords leaves the new words up for 4 s, and
    // BasicPointing follows, about 8.5 s after the start.
    Begin(kBasic, 1, point);
    ShowWords("Base_Notice_0.png");
    Then(4.f, callfunc_selector(GuideLayer::BasicFirstWordsOver));
}

void GuideLayer::BasicFirstWordsOver() {
    // The board or its words may be absent. Then nothing shrinks, but the next step is booked
    // outside the check, so the lesson cannot stall here.
    mc::Node* words = board ? board->getChildByTag(kWordsTag) : nullptr;
    if (words) words->runAction(mc::ScaleTo::create(0.5f, 0.01f));
    // The wait equals the length of the shrink, so the words are swapped just when they are at
    // their smallest.
    Then(0.5f, callfunc_selector(GuideLayer::BasicSecondWords));
}

void GuideLayer::BasicSecondWords() {
    // While the second words are up the step reads 5; BasicPointing puts it back to 1.
    step = 5;
    if (board) {
        // The old words go first because the new ones take the same tag, and a lookup by kWordsTag
        // must not find the shrunk picture. If the new picture is missing, the board stays empty.
        board->removeChildByTag(kWordsTag);
        if (mc::Sprite* words = stageart::MakeSprite(stageart::LessonWords("Base_Notice_1.png"))) {
            const mc::Size size = board->getContentSize();
            words->setPosition(size.width / 2.f, size.height / 2.f);
            // Starts at the scale where the first words ended, so the text seems to turn over in
            // place.
            words->setScale(0.01f);
            board->addChild(words, 1, kWordsTag);
            words->runAction(mc::ScaleTo::create(0.5f, 1.f));
        }
    }
    Then(4.f, callfunc_selector(GuideLayer::BasicPointing));
}

void GuideLayer::BasicPointing() {
    step = 1;
    MoveBoard(0.2f, mc::Vec2(550.f, 200.f), 0.f);
    StartPointing(1.2f);
}

void GuideLayer::StartChangeBallGuide(const mc::Vec2& point) {
    Begin(kChangeBall, 1, point);
    ShowWords("Change_Ball_Notice_1.png");
    Then(4.f, callfunc_selector(GuideLayer::ChangeBallPointing));
}

void GuideLayer::ChangeBallPointing() {
    MoveBoard(0.5f, mc::Vec2(200.f, 100.f), 0.7f);
    StartPointing(2.f);
}

void GuideLayer::StartBasicBuideStep2(const mc::Vec2& point) {
    Begin(kBasic, 2, point);
    // No words: an empty box stands in for the board.
    if (board) board->removeFromParent();
    board = stageart::MakeSprite("Guide_Notice_Box_1.png");
    // An empty sprite replaces a missing picture, because the lines below use the board without a
    // check.
    if (!board) board = mc::Sprite::create();
    board->setPosition(point + mc::Vec2(100.f, 100.f));
    // Hidden rather than left out: this lesson has nothing to read, yet board still points to a
    // live child.
    board->setVisible(false);
    addChild(board, 30);
    StartPointing(1.2f);
}

void GuideLayer::StartBasicBuideStep3() {
    // This lesson and step 4 get no point from the caller, so the stored target is handed back to
    // Begin. Neither calls StartPointing; they end by time alone.
    Begin(kBasic, 3, target);
    ShowWords("Base_Notice_3.png");
    Then(5.f, callfunc_selector(GuideLayer::CloseBasic3));
}

void GuideLayer::CloseBasic3() { Close("Base_Guide_3"); }

void GuideLayer::StartBasicGuideStep4() {
    Begin(kBasic, 4, target);
    ShowWords("Base_Notice_4.png", 1.f);
    Then(3.f, callfunc_selector(GuideLayer::CloseBasic4));
}

void GuideLayer::CloseBasic4() { Close("Base_Guide_4"); }

// ---- stage 2

void GuideLayer::RandomAwardGuide(const mc::Vec2& point) {
    Begin(kChest, 1, point);
    ShowWords("Random_Award_Notice_1.png");
    Then(4.f, callfunc_selector(GuideLayer::ChestPointing));
}

void GuideLayer::ChestPointing() {
    MoveBoard(0.2f, mc::Vec2(400.f, 400.f), 0.7f);
    StartPointing(1.2f);
}

// ---- item buttons (stages 3, 4, 6, 8)

void GuideLayer::ShowNormalItemUseStep(int id) {
    const mc::Vec2 at = ItemButtonAt(id);
    Begin(kItemPointer, 0, at);
    // Ids 3 and 6 have a notice of their own; whatever other id comes in gets the third.
    const char* words = id == 3 ? "Newese_Item_Notice_1.png" : id == 6 ? "Newese_Item_Notice_2.png"
                                                                    : "Newese_Item_Notice_3.png";
    ShowWords(words);
    ShowSpot(at, 3.f, 0.6f);
}

void GuideLayer::ShowAtoBombGGuideStep() {
    // The offset is also taken from the fallback of ItemButtonAt, so without an entry for item 9
    // the spot lands at (392, 238).
    const mc::Vec2 at = ItemButtonAt(9) - mc::Vec2(8.f, 2.f);
    Begin(kItemPointer, 0, at);
    ShowWords("New_Item_Notice_2.png");
    ShowSpot(at, 3.f, 1.f);
}

// ---- stage 5

void GuideLayer::StartSaveBirdsGuide1(const mc::Vec2& point) {
    Begin(kSaveBirds, 1, point);
    // Over the bird counter of the heads-up display.
    if (rectLight) rectLight->removeFromParent();
    rectLight = LightSprite::create("UI_Guide_Rect.png");
    if (rectLight) {
        // With this origin the light cuts a hole in the dim cover; with the default 0 it would be
        // drawn as an ordinary picture.
        rectLight->SetFrom(LightSprite::kFromGuide);
        rectLight->setPosition(117.f, 419.f);
        const mc::Size size = rectLight->getContentSize();
        // An empty picture would make the divisions below divide by zero. Otherwise the light is
        // stretched to 203 by 54.6 whatever its own size: a picture 101.5 wide gets a scale of 2.
        if (size.width > 0.f && size.height > 0.f) {
            rectLight->setScaleX(203.f / size.width);
            rectLight->setScaleY(54.6f / size.height);
        }
        // Must be a direct child of this layer: LightSprite::draw casts its parent to GuideLayer
        // and cuts nothing when the cast fails.
        addChild(rectLight, 15);
    }
    ShowWords("Save_Birds_Notice_1.png");
    Then(4.f, callfunc_selector(GuideLayer::SaveBirdsPointing1));
}

void GuideLayer::SaveBirdsPointing1() {
    MoveBoard(0.5f, mc::Vec2(400.f, 150.f), 0.7f);
    // Hidden, not removed, so the pointer stays good for the removal at the start of
    // StartSaveBirdsGuide1.
    if (rectLight) rectLight->setVisible(false);
    StartPointing(1.2f);
}

void GuideLayer::StartSaveBirdsGuide2(const mc::Vec2& point) {
    Begin(kSaveBirds, 2, point);
    ShowWords("Save_Birds_Notice_2.png");
    Then(4.f, callfunc_selector(GuideLayer::SaveBirdsPointing2));
}

void GuideLayer::SaveBirdsPointing2() {
    MoveBoard(0.5f, mc::Vec2(400.f, 150.f), 0.7f);
    StartPointing(1.2f);
}

void GuideLayer::StartSaveBirdsGuide3() {
    Begin(kSaveBirds, 3, target);
    ShowWords("Save_Birds_Notice_3.png");
    Then(4.f, callfunc_selector(GuideLayer::CloseSaveBirds3));
}

void GuideLayer::CloseSaveBirds3() { Close("Save_Birds_Guide_3"); }

// ---- a boss's last words

void GuideLayer::ShowBossWords(const mc::Vec2& point, const std::string& picture) {
    // Set ahead of Begin, so Begin already runs with the dimness meant for boss words.
    dimAlpha = kBossDimAlpha;
    Begin(kBossWords, 1, point);
    ShowSpot(point, 5.f, 2.f);
    // Comes after ShowSpot, so the finger ends up hidden even if that call shows it.
    finger->setVisible(false);
    // The box opens towards the middle of the screen.
    const bool left = point.x < 400.f;
    if (board) board->removeFromParent();
    board = stageart::MakeSprite(left ? "ui_Boss_Words_Box.png" : "ui_Boss_Words_Box_1.png");
    if (board) {
        // The anchor is the edge nearest the boss, so the box grows away from it whatever its
        // width. A boss at (300, 200) puts the left edge at 350 and the middle line at 215; one at
        // x 600 puts the right edge at 550.
        board->setAnchorPoint(mc::Vec2(left ? 0.f : 1.f, 0.5f));
        board->setPosition(point + mc::Vec2(left ? 50.f : -50.f, 15.f));
        addChild(board, 30);
        if (mc::Sprite* words = stageart::MakeSprite(picture)) {
            const mc::Size size = board->getContentSize();
            words->setPosition(size.width / 2.f, size.height / 2.f + 10.f);
            board->addChild(words, 1, kWordsTag);
        }
    }
    // Runs outside the board check, so the words close after 3.7 s even when their pictures could
    // not be loaded.
    runAction(mc::Sequence::create(mc::DelayTime::create(3.7f),
                                   mc::CallFunc::create(this, callfunc_selector(GuideLayer::CloseBossWords))));
}

void GuideLayer::CloseBossWords() { Close("Boss_Words_1"); }
