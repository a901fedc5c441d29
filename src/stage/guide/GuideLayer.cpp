// The overlay itself: cover, finger, words board, holes, touches. The lessons are in
// GuideLessons.cpp.
#include "stage/guide/GuideLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "stage/guide/LightSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kCoverZ = 20;
// The lights stay below the cover so that they are drawn first: a light that came after the cover
// would add its hole too late for this frame, and the cover would be drawn without it.
constexpr int kLightZ = 15;
constexpr int kBoardZ = 30;
constexpr int kFingerZ = 40;
constexpr int kPointZ = 10;
constexpr int kStormZ = 1410065408;
const mc::Vec2 kCentre(400.f, 240.f);

// Draws the overlay's cover in place of the canvas's own sprite; it sits in the canvas at its
// origin, so its points are the canvas's.
class CoverNode : public mc::Node {
public:
    static CoverNode* create(GuideLayer* overlay) {
        auto* node = new CoverNode();
        node->overlay_ = overlay;
        node->autorelease();
        return node;
    }
    void draw(const mc::DrawContext& ctx) override {
        if (overlay_) overlay_->DrawCover(ctx);
    }

private:
    GuideLayer* overlay_ = nullptr;  // the canvas's parent: outlives this node's drawing
};

// Compares in drawing order and byte by byte, so two quads that are equal as numbers but not in
// their bits (0 and -0) count as different. That errs on the harmless side: the canvas is cut once
// more than needed.
bool SameHoles(const std::vector<GuideLayer::Hole>& a, const std::vector<GuideLayer::Hole>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].picture.get() != b[i].picture.get() || std::memcmp(&a[i].quad, &b[i].quad, sizeof(mc::Quad)) != 0)
            return false;
    return true;
}

// The canvas's clear opacity in steps of 255, rounded as the renderer's clear rounds it.
int AlphaStep(float alpha) {
    // Clamping first keeps the result within 0 to 255, which DrawAroundHoles relies on when it
    // narrows to uint8_t. For example 0.01 gives 2.55, plus 0.5 is 3.05, so step 3.
    const float a = alpha < 0.f ? 0.f : alpha > 1.f ? 1.f : alpha;
    return int(a * 255.f + 0.5f);
}

}  // namespace

float GuideLayer::dimAlpha = GuideLayer::kDimAlpha;

GuideLayer* GuideLayer::create() {
    auto* layer = new GuideLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The parent owns the overlay; the returned pointer is only borrowed and goes stale once the
// overlay has closed itself. Null means no parent or no canvas.
GuideLayer* GuideLayer::AddTo(mc::Node* parent) {
    if (!parent) return nullptr;
    GuideLayer* layer = create();
    if (layer) parent->addChild(layer, kZOrder, kTag);
    return layer;
}

GuideLayer* GuideLayer::FindOn(mc::Node* parent) {
    return parent ? dynamic_cast<GuideLayer*>(parent->getChildByTag(kTag)) : nullptr;
}

bool GuideLayer::init() {
    // The opacity is static, so a value left behind by an earlier lesson would otherwise carry
    // over. It also means that creating an overlay changes the cover of one still on screen.
    dimAlpha = kDimAlpha;
    dimTexture = mc::RenderTexture::create(800, 480);
    if (!dimTexture) return false;
    dimTexture->setPosition(kCentre);
    dimTexture->clear(0.f, 0.f, 0.f, dimAlpha);
    addChild(dimTexture, kCoverZ);
    // Only the drawing of this sprite is switched off. DrawCover still takes its quad and vertex
    // colour from it, and its blend function, so it has to stay in place.
    dimTexture->getSprite()->setVisible(false);
    dimTexture->addChild(CoverNode::create(this));

    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Figer.plist");
    finger = stageart::MakeSprite("ui_Figer_1.png");
    // An empty sprite stands in for a lacking picture because ShowSpot uses finger without a null
    // check.
    if (!finger) finger = mc::Sprite::create();
    finger->setScale(0.5f);
    finger->setAnchorPoint(mc::Vec2(0.3f, 0.8f));
    finger->setVisible(false);
    if (mc::Animate* tap = stageart::MakeFrameAnimation("ui_Figer_%d.png", 1, 5, 0.2f)) {
        finger->runAction(mc::RepeatForever::create(tap));
    }
    addChild(finger, kFingerZ, kFingerTag);

    // A faint storm far off at the right edge; it stays under the cover.
    if (mc::Sprite* point = stageart::MakeSprite("point.png")) {
        point->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        point->setPosition(700.f, 165.f);
        point->setOpacity(10);
        if (mc::ParticleSystemQuad* storm = mc::ParticleSystemQuad::create("Storm.plist")) {
            storm->setPosition(617.f, 199.f);
            storm->setScale(0.01f);
            point->addChild(storm, kStormZ);
        }
        addChild(point, kPointZ, kPointTag);
    }
    awaitTap = false;
    kind = kItemPointer;
    setTouchEnabled(true);
    return true;
}

void GuideLayer::draw(const mc::DrawContext&) {
    // Runs before the children: the lights hand in this frame's holes, the cover draws them.
    holes_.clear();
}

// Valid only between draw, which empties the list, and DrawCover in the same frame. The reference
// matters beyond that: cut_ keeps a copy of the hole, so a texture address cannot be reused by
// another picture while SameHoles still compares against it.
void GuideLayer::CutHole(const mc::Quad& quad, mc::Texture2D* picture) {
    holes_.push_back(Hole{quad, mc::RefPtr<mc::Texture2D>(picture)});
}

bool GuideLayer::RecutCanvas(mc::Renderer* renderer, float alpha) {
    // Queued quads belong to the screen: the canvas binding flushes them first.
    dimTexture->begin(renderer);
    if (!dimTexture->isBegun()) return false;
    renderer->clearTarget(mc::Color4F(0.f, 0.f, 0.f, alpha));
    // With this blend the picture's own colour adds nothing; the canvas is multiplied by one minus
    // the picture's alpha. At a cover opacity of 0.7, picture alpha 1 leaves 0, a full hole, and
    // alpha 0.5 leaves 0.35, a soft edge. Overlapping holes multiply, so their order does not
    // change the look.
    for (const Hole& h : holes_)
        renderer->submit(h.quad, h.picture.get(), mc::BlendFunc{mc::BF_ZERO, mc::BF_ONE_MINUS_SRC_ALPHA});
    dimTexture->end();
    return true;
}

void GuideLayer::DrawCover(const mc::DrawContext& ctx) {
    mc::Renderer* renderer = ctx.renderer;
    if (!renderer || renderer->isNull() || !dimTexture) return;
    mc::Sprite* picture = dimTexture->getSprite();
    mc::Texture2D* canvas = dimTexture->getTexture();
    const bool shortcuts = renderer->drawShortcuts();
    // The canvas may be reused only if this renderer owns it and both opacity and holes match the
    // last cut. With shortcuts off it is cut again every frame and drawn whole.
    const bool current = shortcuts && canvas->owner() == renderer && cutAlpha_ == dimAlpha && SameHoles(holes_, cut_);
    if (!current) {
        // A canvas that cannot be bound shows nothing: drawn without holes it would blot out the
        // very place the lesson points at.
        if (!RecutCanvas(renderer, dimAlpha)) {
            // Forget the last cut, since the canvas contents are no longer known. An opacity of -1
            // matches no value from 0 to 1, so the next frame tries again even if its holes are
            // the same.
            cut_.clear();
            cutAlpha_ = -1.f;
            return;
        }
        // Recorded only after a successful cut; doing it earlier would let a failed one pass as
        // current.
        cut_ = holes_;
        cutAlpha_ = dimAlpha;
    }
    mc::Quad whole;
    if (!picture->fillQuad(ctx, whole)) return;
    if (shortcuts) DrawAroundHoles(ctx, whole.v[0].color);
    else renderer->submit(whole, canvas, picture->getBlendFunc());
}

void GuideLayer::DrawAroundHoles(const mc::DrawContext& ctx, const mc::Color4B& tint) {
    // The canvas outside the holes' bounds (a pixel more for the filter) is plain dim: quads of
    // the vertex colour draw the same pixels there without reading the canvas.
    mc::Texture2D* canvas = dimTexture->getTexture();
    const mc::BlendFunc blend = dimTexture->getSprite()->getBlendFunc();
    const float w = float(canvas->getPixelsWide()), h = float(canvas->getPixelsHigh());
    // The bounds start inside out, so that with no holes x1 stays below x0 and the test further
    // down draws a single plain quad. A hole from x 350.5 to 449.5 widens them to 349 and 451.
    float x0 = w, y0 = h, x1 = 0.f, y1 = 0.f;
    for (const Hole& hole : holes_) {
        for (const mc::Vertex& v : hole.quad.v) {
            x0 = std::min(x0, std::floor(v.x) - 1.f);
            y0 = std::min(y0, std::floor(v.y) - 1.f);
            x1 = std::max(x1, std::ceil(v.x) + 1.f);
            y1 = std::max(y1, std::ceil(v.y) + 1.f);
        }
    }
    x0 = std::max(x0, 0.f);
    y0 = std::max(y0, 0.f);
    x1 = std::min(x1, w);
    y1 = std::min(y1, h);
    // The cover's opacity is scaled by the sprite's vertex alpha, as drawing the canvas through
    // that sprite would do. Step 3 with a vertex alpha of 255 stays 3.
    const mc::Color4B dim(0, 0, 0, uint8_t(AlphaStep(dimAlpha) * tint.a / 255));
    auto quad = [&](float ax, float ay, float bx, float by, bool textured) {
        // A hole that reaches the canvas edge leaves a strip without width or height, which is
        // dropped here.
        if (bx <= ax || by <= ay) return;
        mc::Quad q;
        const float xs[4] = {ax, bx, bx, ax}, ys[4] = {ay, ay, by, by};
        for (int i = 0; i < 4; ++i) {
            const mc::Vec2 p = ctx.transform.apply(mc::Vec2(xs[i], ys[i]));
            q.v[i].x = p.x;
            q.v[i].y = p.y;
            q.v[i].u = xs[i] / w;
            // The canvas texture is read upside down: y 0 takes v 1 and y h takes v 0. Without the
            // flip the holes would show mirrored top to bottom.
            q.v[i].v = 1.f - ys[i] / h;
            q.v[i].color = textured ? tint : dim;
        }
        ctx.renderer->submit(q, textured ? canvas : nullptr, blend);
    };
    if (x1 <= x0 || y1 <= y0) {
        quad(0.f, 0.f, w, h, false);
        return;
    }
    // Two full-width strips below and above, two side pieces between them, then the textured
    // middle. They share edges but must not overlap, because a translucent pixel drawn twice would
    // come out darker.
    quad(0.f, 0.f, w, y0, false);
    quad(0.f, y1, w, h, false);
    quad(0.f, y0, x0, y1, false);
    quad(x1, y0, w, y1, false);
    quad(x0, y0, x1, y1, true);
}

// ---- touches

void GuideLayer::ccTouchesBegan(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchBegan(t->getLocation());
}

void GuideLayer::ccTouchesMoved(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchMoved(t->getLocation());
}

void GuideLayer::ccTouchesEnded(const std::vector<mc::Touch*>& touches, mc::Event*) {
    // A touch may close the overlay; the rest of the set then goes nowhere.
    mc::RefPtr<GuideLayer> keep(this);
    for (mc::Touch* t : touches) {
        if (!getParent()) break;
        touchEnded(t->getLocation());
    }
}

void GuideLayer::ccTouchesCancelled(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchCancelled(t->getLocation());
}

void GuideLayer::touchBegan(const mc::Vec2&) {}
void GuideLayer::touchMoved(const mc::Vec2&) {}
void GuideLayer::touchCancelled(const mc::Vec2&) {}

void GuideLayer::touchEnded(const mc::Vec2& point) {
    if (!awaitTap) {
        SkipAhead();
        return;
    }
    const float dx = point.x - target.x;
    const float dy = point.y - target.y;
    // Exactly 40 points away is still a miss: 24 across and 32 up gives 576 + 1024 = 1600.
    if (dx * dx + dy * dy >= kTapRadius2) return;
    // A lesson and step without a notification keeps the overlay open even when the target is hit.
    if (const char* name = TapNotification()) Close(name);
}

const char* GuideLayer::TapNotification() const {
    switch (kind) {
        case kBasic:
            return step == 1 ? "Base_Guide_1" : step == 2 ? "Base_Guide_2" : nullptr;
        case kChangeBall: return step == 1 ? "Change_Ball_Guide_1" : nullptr;
        case kChest: return step == 1 ? "Random_Award_Guide_1" : nullptr;
        case kSaveBirds:
            return step == 1 ? "Save_Birds_Guide_1" : step == 2 ? "Save_Birds_Guide_2" : nullptr;
        default: return nullptr;
    }
}

void GuideLayer::SkipAhead() {
    if (kind == kItemPointer) return;
    if (kind == kBossWords) {
        CloseBossWords();
        return;
    }
    // Nothing is waiting, so there is nothing to bring forward.
    if (!pending_) return;
    // The words stand at full size from here on, whatever their growth had reached.
    stopActionByTag(kPendingTag);
    if (board) {
        board->stopAllActions();
        board->setScale(1.f);
        if (mc::Node* words = board->getChildByTag(kWordsTag)) {
            words->stopAllActions();
            words->setScale(1.f);
        }
    }
    // The first words of stage 1 go straight to the second ones, not through their shrink.
    mc::SEL_CallFunc next = kind == kBasic && step == 1 ? callfunc_selector(GuideLayer::BasicSecondWords) : pending_;
    // Cleared before the call, not after: the step may call Then and set the next pending step,
    // which a later clearing would wipe out.
    pending_ = nullptr;
    (this->*next)();
}

void GuideLayer::Close(const char* name) {
    // Removal may drop the last reference to the overlay, and an observer may already remove it
    // during the post; this one keeps it alive until the method returns.
    mc::RefPtr<GuideLayer> keep(this);
    awaitTap = false;
    pending_ = nullptr;
    // The overlay is still on its parent while observers run, so FindOn can return it to them. The
    // waiting state is reset beforehand, so a touch arriving from an observer cannot post twice.
    mc::NotificationCenter::instance().postNotification(name, mc::Integer::create(1));
    removeFromParent();
}

// ---- building blocks of the lessons

void GuideLayer::Begin(int lessonKind, int lessonStep, const mc::Vec2& point) {
    kind = lessonKind;
    step = lessonStep;
    target = point;
    awaitTap = false;
}

void GuideLayer::ShowWords(const char* picture, float startScale) {
    // The old board goes with its words and running actions, so one page never grows or moves
    // under the next.
    if (board) board->removeFromParent();
    board = stageart::MakeSprite("game_guide_Board.png");
    if (!board) board = mc::Sprite::create();
    board->setPosition(kCentre);
    board->setScale(startScale);
    addChild(board, kBoardZ);
    if (mc::Sprite* words = stageart::MakeSprite(stageart::LessonWords(picture))) {
        const mc::Size size = board->getContentSize();
        words->setPosition(size.width / 2.f, size.height / 2.f);
        board->addChild(words, 1, kWordsTag);
    }
    if (startScale != 1.f) board->runAction(mc::ScaleTo::create(0.5f, 1.f));
}

void GuideLayer::Then(float seconds, mc::SEL_CallFunc next) {
    // There is room for one waiting step. A second call replaces it without stopping the earlier
    // wait, which would then run the new step too soon, so call this again only after the previous
    // step has run or been skipped.
    pending_ = next;
    mc::Action* wait = runAction(mc::Sequence::create(mc::DelayTime::create(seconds), mc::CallFunc::create([this] {
        mc::SEL_CallFunc run = pending_;
        pending_ = nullptr;
        if (run) (this->*run)();
    })));
    // The tag lets SkipAhead stop this wait. Left running, it would fire later and start whatever
    // step was pending by then.
    wait->setTag(kPendingTag);
}

void GuideLayer::MoveBoard(float seconds, const mc::Vec2& to, float scale) {
    if (!board) return;
    if (scale > 0.f) {
        board->runAction(mc::Spawn::create(mc::MoveTo::create(seconds, to), mc::ScaleTo::create(seconds, scale)));
    } else {
        board->runAction(mc::MoveTo::create(seconds, to));
    }
}

void GuideLayer::ShowSpot(const mc::Vec2& at, float startScale, float finalScale) {
    if (spot) spot->removeFromParent();
    spot = LightSprite::create("UI_Guide_Circle.png");
    if (spot) {
        spot->SetFrom(LightSprite::kFromGuide);
        spot->setPosition(at);
        spot->setScale(startScale);
        addChild(spot, kLightZ);
        spot->runAction(mc::Sequence::create(mc::DelayTime::create(0.2f), mc::ScaleTo::create(0.5f, finalScale)));
    }
    // The finger is placed even if the light could not be made, so the player still sees where to
    // touch.
    finger->setPosition(at);
    finger->setVisible(true);
}

void GuideLayer::StartPointing(float finalScale) {
    // From here touchEnded measures the distance to target instead of skipping ahead, so Begin
    // must have set target before. A wait that still ends finds no pending step and does nothing.
    pending_ = nullptr;
    awaitTap = true;
    ShowSpot(target, 5.f, finalScale);
}
