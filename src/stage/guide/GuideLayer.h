#pragma once
// The tutorial overlay: a dark cover over the stage with holes cut into it (LightSprite), a
// words board, and an animated finger pointing where the player should touch. One overlay shows
// one lesson; it lives on the stage scene at z-order 11 with tag 222 and removes itself when the
// lesson's step is done, posting the step's notification (object: Integer 1) to the stage layer.
//
// Drawing: the cover is black at dimAlpha with holes cut into it by the lights (z 15); it shows
// at z 20, board (z 30) and finger (z 40) come on top. The lights hand their holes to the overlay
// every frame, and the canvas is cleared and cut again only when the holes or the opacity
// change. Only the part of the canvas around the holes is drawn from it; the rest of the cover
// is plain black quads of the same opacity, the same pixels for less work.
//
// Touches (multi-touch, on touch ended only):
//   pointing (awaitTap)   a touch closer than 40 points to target posts the step's notification
//                         and removes the overlay; any other touch does nothing
//   words (no awaitTap)   a touch skips ahead: the pending step runs at once (second words,
//                         pointing, or the closing notification); item pointers ignore touches
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

class LightSprite;

class GuideLayer : public mc::Layer {
public:
    static constexpr int kTag = 222;
    static constexpr int kZOrder = 11;
    static constexpr int kFingerTag = 1234;
    static constexpr int kWordsTag = 1001;
    static constexpr int kPointTag = 321;
    // Lessons (kind).
    static constexpr int kItemPointer = 0;
    static constexpr int kBasic = 1;
    static constexpr int kChest = 2;
    static constexpr int kSaveBirds = 5;
    static constexpr int kBossWords = 101;
    static constexpr int kChangeBall = 1210;
    // A touch closer than this (squared, in points) to the target counts as touching it.
    static constexpr float kTapRadius2 = 1600.f;
    // Cover opacity of every new overlay, and while a boss's last words show.
    static constexpr float kDimAlpha = 0.7f;
    static constexpr float kBossDimAlpha = 0.01f;

    static GuideLayer* create();
    // A new overlay on parent (the stage scene) at z-order 11 with tag 222.
    static GuideLayer* AddTo(mc::Node* parent);
    // The overlay on parent, or null.
    static GuideLayer* FindOn(mc::Node* parent);
    bool init() override;
    void draw(const mc::DrawContext& ctx) override;

    void ccTouchesBegan(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void ccTouchesMoved(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void ccTouchesEnded(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void ccTouchesCancelled(const std::vector<mc::Touch*>& touches, mc::Event* event) override;
    void touchBegan(const mc::Vec2& point);
    void touchMoved(const mc::Vec2& point);
    void touchEnded(const mc::Vec2& point);
    void touchCancelled(const mc::Vec2& point);

    // ---- lessons (GuideLessons.cpp)
    // Stage 1: the first shot (two pages of words, then pointing at point).
    void StartBasicGuide(const mc::Vec2& point);
    // Stage 1: swapping the gun's balls (point: the gun).
    void StartChangeBallGuide(const mc::Vec2& point);
    // Stage 1: the second shot, pointing at once.
    void StartBasicBuideStep2(const mc::Vec2& point);
    // Stage 1: the combo words, then the closing words.
    void StartBasicBuideStep3();
    void StartBasicGuideStep4();
    // Stage 2: the award chest at point.
    void RandomAwardGuide(const mc::Vec2& point);
    // Stages 3, 4, 8: the item button of item id (3, 6 or 7); ends when an item button is pressed.
    void ShowNormalItemUseStep(int id);
    // Stage 5: the bird counter and a shot, the rainbow ball, the closing words.
    void StartSaveBirdsGuide1(const mc::Vec2& point);
    void StartSaveBirdsGuide2(const mc::Vec2& point);
    void StartSaveBirdsGuide3();
    // Stage 6: the meteor-shower button; ends when an item button is pressed.
    void ShowAtoBombGGuideStep();
    // A boss's last words next to point (the boss), closing after 3.7 s or at a touch.
    void ShowBossWords(const mc::Vec2& point, const std::string& picture);

    // The notification a touch on the target posts, or null when this lesson and step have none.
    const char* TapNotification() const;

    // Opacity of the cover, one value shared by every overlay.
    static float dimAlpha;

    struct Hole {
        mc::Quad quad;
        mc::RefPtr<mc::Texture2D> picture;
    };
    // A light's hole for this frame's cover: quad in canvas points, cut with picture's alpha.
    void CutHole(const mc::Quad& quad, mc::Texture2D* picture);
    // Draws the cover (ctx: the canvas's points to the screen's); its node calls it.
    void DrawCover(const mc::DrawContext& ctx);

    mc::RenderTexture* dimTexture = nullptr;  // child, z 20
    LightSprite* spot = nullptr;              // child, z 15, or null
    LightSprite* rectLight = nullptr;         // child, z 15, or null
    mc::Sprite* finger = nullptr;             // child, z 40
    mc::Vec2 target;
    mc::Sprite* board = nullptr;              // child, z 30, or null
    bool awaitTap = false;
    int step = 0;
    int kind = kItemPointer;

private:
    GuideLayer() = default;
    // Action tag of the pending step (the wait before it): a skip stops it and runs it at once.
    static constexpr int kPendingTag = 4101;

    void Begin(int lessonKind, int lessonStep, const mc::Vec2& point);
    // The board with a words picture at the centre, at startScale, growing to 1.0 in 0.5 s.
    void ShowWords(const char* picture, float startScale = 0.2f);
    // After seconds the pending step runs (unless a touch runs it first).
    void Then(float seconds, mc::SEL_CallFunc next);
    // The hole at target (scale 5.0, shrinking after 0.2 s to finalScale in 0.5 s), the finger on
    // it, and the overlay waiting for a touch near target.
    void StartPointing(float finalScale);
    // A hole and the finger at a point that a touch need not hit (item pointers, boss words).
    void ShowSpot(const mc::Vec2& at, float startScale, float finalScale);
    // Moves (and scales, when scale > 0) the board in seconds.
    void MoveBoard(float seconds, const mc::Vec2& to, float scale);
    void SkipAhead();
    // Posts name with object 1 and removes the overlay.
    void Close(const char* name);

    // The pending steps of the lessons.
    void BasicFirstWordsOver();
    void BasicSecondWords();
    void BasicPointing();
    void ChangeBallPointing();
    void ChestPointing();
    void SaveBirdsPointing1();
    void SaveBirdsPointing2();
    void CloseBasic3();
    void CloseBasic4();
    void CloseSaveBirds3();
    void CloseBossWords();

    mc::SEL_CallFunc pending_ = nullptr;

    // Cuts the holes into a freshly cleared canvas; false when the canvas cannot be bound.
    bool RecutCanvas(mc::Renderer* renderer, float alpha);
    // The cover as plain dim quads, with the canvas drawn only around the holes (tint: the
    // cover's vertex colour).
    void DrawAroundHoles(const mc::DrawContext& ctx, const mc::Color4B& tint);
    std::vector<Hole> holes_;  // this frame's, in drawing order
    std::vector<Hole> cut_;    // what the canvas shows
    float cutAlpha_ = -1.f;
};
