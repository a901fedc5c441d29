// Drawing through the SDL back end with no display (SDL_VIDEODRIVER=offscreen): transforms,
// flips, fading, nesting, clipping, the exact-fit stretch and a canvas with a hole cut in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/GlLeakCheck.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

using namespace mc;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255);

using testsupport::picture;

// 20 x 10: the left half red, the right half green.
Texture2D* halves() { return picture(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; }); }
Texture2D* solid(int w, int h, Color4B c) { return picture(w, h, [c](int, int) { return c; }); }

// A light that draws itself into a canvas with "zero, one minus source alpha", which cuts a
// hole into the canvas where it is opaque.
class HoleSprite : public Sprite {
public:
    static HoleSprite* create(Texture2D* t, RenderTexture* canvas) {
        auto* s = new HoleSprite();
        s->initWithTexture(t, Rect(0, 0, t->getContentSize().width, t->getContentSize().height));
        s->canvas_ = canvas;
        s->autorelease();
        return s;
    }
    void draw(const DrawContext& ctx) override {
        DrawContext inCanvas = ctx;
        inCanvas.transform = canvas_->worldToCanvas().concat(ctx.transform);
        Quad q;
        if (!fillQuad(inCanvas, q)) return;
        canvas_->begin(ctx.renderer);
        ctx.renderer->submit(q, getTexture(), BlendFunc{BF_ZERO, BF_ONE_MINUS_SRC_ALPHA});
        canvas_->end();
    }

private:
    RenderTexture* canvas_ = nullptr;
};

class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testsupport::DrawsThroughGl();
        // Kept until the process ends: closing SDL video unloads the GL driver, whose own
        // allocations the leak checker would then report as ours.
        if (!renderer_) renderer_ = SdlRenderer::createOffscreen(800, 480).release();
        if (renderer_) renderer_->setKeepLastFrame(true);
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "offscreen SDL video cannot be initialised here";
        if (!renderer_->supportsCustomBlending())
            GTEST_SKIP() << "SDL renderer \"" << renderer_->driverName() << "\" has no custom blend modes";
        root_ = Node::create();
        root_->retain();
    }
    void TearDown() override {
        if (root_) root_->release();
        TextureCache::instance().removeAll();
        AutoreleasePool::instance().drain();
    }

    void drawFrame(Renderer* r, Node* root) {
        r->beginFrame(Color4B(0, 0, 0, 255));
        DrawContext ctx;
        ctx.renderer = r;
        root->visit(ctx);
        r->endFrame();
        ASSERT_TRUE(r->readPixels(frame_, w_, h_));
    }
    // The pixel under a design point (design = pixels here, y up).
    Color4B at(float x, float y) const {
        int px = int(x), py = h_ - 1 - int(y);
        const uint8_t* p = &frame_[(size_t(py) * w_ + px) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    Sprite* add(Texture2D* t, float x, float y, Node* parent = nullptr) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(Vec2(x, y));
        (parent ? parent : root_)->addChild(s);
        return s;
    }

    static SdlRenderer* renderer_;
    Node* root_ = nullptr;
    std::vector<uint8_t> frame_;
    int w_ = 0, h_ = 0;
};

SdlRenderer* Render::renderer_ = nullptr;

#define EXPECT_RGB(c, R, G, B)                           \
    do {                                                 \
        Color4B got = (c);                               \
        EXPECT_NEAR(got.r, R, 3) << "red";               \
        EXPECT_NEAR(got.g, G, 3) << "green";             \
        EXPECT_NEAR(got.b, B, 3) << "blue";              \
    } while (0)

}  // namespace

TEST_F(Render, SpritesFollowTheirTransforms) {
    add(halves(), 100, 100);                          // plain, anchored at its centre
    add(halves(), 200, 100)->setFlipX(true);          // mirrored
    add(halves(), 300, 100)->setScale(2.f);           // 40 x 20
    add(halves(), 400, 100)->setRotation(90.f);       // clockwise: its right half points down
    Sprite* corner = add(halves(), 500, 100);
    corner->setAnchorPoint(Vec2(0.f, 0.f));           // grows up and right from its position
    add(solid(10, 10, kWhite), 600, 100)->setOpacity(128);
    Node* group = Node::create();
    group->setPosition(Vec2(700, 200));
    group->setScale(2.f);
    root_->addChild(group);
    add(solid(10, 10, kWhite), 10, 0, group);         // centre lands at (720, 200), 20 wide
    Sprite* tinted = add(solid(10, 10, kWhite), 100, 300);
    tinted->setColor(Color3B(0, 0, 255));
    Sprite* flippedY = add(picture(10, 20, [](int, int y) { return y < 10 ? kRed : kGreen; }), 200, 300);
    flippedY->setFlipY(true);                         // top row of the picture now at the bottom

    drawFrame(renderer_, root_);
    ASSERT_EQ(w_, 800);
    ASSERT_EQ(h_, 480);
    EXPECT_RGB(at(95, 100), 255, 0, 0);
    EXPECT_RGB(at(105, 100), 0, 255, 0);
    EXPECT_RGB(at(115, 100), 0, 0, 0);
    EXPECT_RGB(at(195, 100), 0, 255, 0);
    EXPECT_RGB(at(205, 100), 255, 0, 0);
    EXPECT_RGB(at(285, 100), 255, 0, 0);    // only inside the doubled size
    EXPECT_RGB(at(315, 100), 0, 255, 0);
    EXPECT_RGB(at(290, 107), 255, 0, 0);
    EXPECT_RGB(at(400, 105), 255, 0, 0);
    EXPECT_RGB(at(400, 95), 0, 255, 0);
    EXPECT_RGB(at(393, 100), 0, 0, 0);      // 10 wide after the turn
    EXPECT_RGB(at(505, 105), 255, 0, 0);
    EXPECT_RGB(at(515, 105), 0, 255, 0);
    EXPECT_RGB(at(495, 105), 0, 0, 0);
    EXPECT_RGB(at(600, 100), 128, 128, 128);
    EXPECT_RGB(at(725, 200), 255, 255, 255);
    EXPECT_RGB(at(705, 200), 0, 0, 0);
    EXPECT_RGB(at(100, 300), 0, 0, 255);
    EXPECT_RGB(at(200, 305), 0, 255, 0);
    EXPECT_RGB(at(200, 295), 255, 0, 0);
    EXPECT_EQ(renderer_->quadCount(), 9);
}

// An atlas frame trimmed to its drawn part (plus a transparent pixel of margin) draws the very
// pixels of the whole picture: offset and original size put the part back in place, y up, with
// flips, turns and scales, while the atlas around the part may hold anything beyond its pad.
TEST_F(Render, TrimmedFramesDrawLikeTheWholePicture) {
    // 13 x 11, drawn only in columns 3..8 and rows 2..6 (from the top-left), every pixel its own colour.
    auto drawn = [](int x, int y) { return x >= 3 && x <= 8 && y >= 2 && y <= 6; };
    auto colour = [](int x, int y) { return Color4B(uint8_t(40 * x), uint8_t(50 * y), uint8_t(255 - 20 * x), 255); };
    Texture2D* whole = picture(13, 11, [&](int x, int y) { return drawn(x, y) ? colour(x, y) : Color4B(0, 0, 0, 0); });
    // The part from (2, 1), 8 x 7, at (4, 3) of a sheet that is magenta beyond a pad of 2.
    Texture2D* sheet = picture(16, 14, [&](int x, int y) {
        const int fx = x - 4 + 2, fy = y - 3 + 1;
        if (x >= 4 && x < 12 && y >= 3 && y < 10) return drawn(fx, fy) ? colour(fx, fy) : Color4B(0, 0, 0, 0);
        if (x >= 2 && x < 14 && y >= 1 && y < 12) return Color4B(0, 0, 0, 0);
        return Color4B(255, 0, 255, 255);
    });
    // centre of the part (2 + 4, 1 + 3.5) from the whole's centre (6.5, 5.5): right -0.5, up 1
    SpriteFrame* trimmed = SpriteFrame::create(sheet, Rect(4, 3, 8, 7), false, Vec2(-0.5f, 1.f), Size(13, 11));
    ASSERT_NE(trimmed, nullptr);

    struct Look { float x, y, scale, rotation; bool flipX, flipY; };
    const Look looks[] = {
        {40.f, 100.f, 1.f, 0.f, false, false},     {120.3f, 100.6f, 1.f, 0.f, false, false},
        {200.f, 100.f, 1.f, 0.f, true, false},     {280.f, 100.f, 1.f, 0.f, false, true},
        {360.25f, 100.5f, 4.f, 0.f, true, true},   {460.f, 100.f, 3.f, 30.f, false, false},
        {560.4f, 100.7f, 0.7f, -75.f, true, false}, {660.f, 100.f, 2.5f, 200.f, false, true},
    };
    const float kApart = 200.f;  // the trimmed copy of each look is drawn this far above it
    for (const Look& l : looks) {
        for (int copy = 0; copy < 2; ++copy) {
            Sprite* s = copy == 0 ? Sprite::createWithTexture(whole) : Sprite::createWithSpriteFrame(trimmed);
            s->setPosition(Vec2(l.x, l.y + copy * kApart));
            s->setScale(l.scale);
            s->setRotation(l.rotation);
            s->setFlipX(l.flipX);
            s->setFlipY(l.flipY);
            root_->addChild(s);
        }
    }
    EXPECT_EQ(Sprite::createWithSpriteFrame(trimmed)->getContentSize(), Size(13, 11));
    drawFrame(renderer_, root_);
    for (const Look& l : looks) {
        int lit = 0, worst = 0;
        for (int dy = -30; dy <= 30; ++dy)
            for (int dx = -40; dx <= 40; ++dx) {
                const Color4B a = at(l.x + dx, l.y + dy), b = at(l.x + dx, l.y + dy + kApart);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                lit += a.r + a.g + a.b > 0;
            }
        EXPECT_LE(worst, 1) << "look at x " << l.x;
        EXPECT_GT(lit, 0) << "look at x " << l.x;
    }
}

TEST_F(Render, SameTextureQuadsShareABatch) {
    Texture2D* t = solid(4, 4, kWhite);
    for (int i = 0; i < 50; ++i) add(t, 10.f + i * 5.f, 20.f);
    add(halves(), 400, 400);
    add(t, 500, 400);
    drawFrame(renderer_, root_);
    EXPECT_EQ(renderer_->quadCount(), 52);
    EXPECT_EQ(renderer_->batchCount(), 3);
}

TEST_F(Render, ClipKeepsDrawingInsideTheRectangle) {
    Sprite* big = add(solid(10, 10, kWhite), 400, 240);
    big->setScale(40.f);  // 400 x 400
    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    Rect clip(300, 200, 100, 50);
    renderer_->setClip(&clip);
    DrawContext ctx;
    ctx.renderer = renderer_;
    root_->visit(ctx);
    renderer_->setClip(nullptr);
    renderer_->endFrame();
    ASSERT_TRUE(renderer_->readPixels(frame_, w_, h_));
    EXPECT_RGB(at(350, 225), 255, 255, 255);
    EXPECT_RGB(at(295, 225), 0, 0, 0);
    EXPECT_RGB(at(350, 255), 0, 0, 0);
    EXPECT_RGB(at(350, 195), 0, 0, 0);
}

TEST_F(Render, CanvasWithAHoleDimsAllButTheHole) {
    // A white stage under a black cover at 0.7; the light is opaque on its left half and half
    // transparent on its right half.
    Sprite* stage = add(solid(10, 10, kWhite), 400, 240);
    stage->setScaleX(80.f);
    stage->setScaleY(48.f);
    // The overlay is shifted (as a shaking scene would be); cover and light move together.
    Node* overlay = Node::create();
    overlay->setPosition(Vec2(30, 20));
    root_->addChild(overlay);
    RenderTexture* cover = RenderTexture::create(800, 480);
    cover->setPosition(Vec2(400, 240));  // on the screen: 30..830 x 20..500
    overlay->addChild(cover, 20);
    Texture2D* lightPic = picture(20, 20, [](int x, int) { return Color4B(255, 255, 255, x < 10 ? 255 : 128); });
    HoleSprite* light = HoleSprite::create(lightPic, cover);
    light->setPosition(Vec2(170, 180));  // (200, 200) on the screen
    overlay->addChild(light, 15);

    renderer_->beginFrame(Color4B(0, 0, 0, 255));
    cover->clear(0.f, 0.f, 0.f, 0.7f, renderer_);
    DrawContext ctx;
    ctx.renderer = renderer_;
    root_->visit(ctx);
    renderer_->endFrame();
    ASSERT_TRUE(renderer_->readPixels(frame_, w_, h_));
    EXPECT_RGB(at(600, 400), 77, 77, 77);    // 255 x 0.3 under the cover
    EXPECT_RGB(at(195, 200), 255, 255, 255); // the opaque half cuts the cover away
    EXPECT_RGB(at(205, 200), 165, 165, 165); // the other half halves it: 255 x (1 - 0.35)
    EXPECT_RGB(at(215, 200), 77, 77, 77);
    EXPECT_RGB(at(10, 10), 255, 255, 255);   // left of and below the shifted cover

    // The canvas itself: transparent in the hole, 0.7 black elsewhere (premultiplied).
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    cover->begin(renderer_);
    ASSERT_TRUE(renderer_->readPixels(px, w, h));
    cover->end();
    ASSERT_EQ(w, 800);
    auto alphaAt = [&](int x, int y) { return px[(size_t(h - 1 - y) * w + x) * 4 + 3]; };
    EXPECT_NEAR(alphaAt(165, 180), 0, 2);  // the canvas sits 30 right and 20 up
    EXPECT_NEAR(alphaAt(195, 200), 178, 2);
    EXPECT_NEAR(alphaAt(600, 400), 178, 2);
}

TEST_F(Render, DigitLabelsAndBarsDrawTheirCells) {
    // A strip of 11 glyphs 4 x 6: glyph k is grey k x 20.
    Texture2D* strip = picture(44, 6, [](int x, int) {
        uint8_t g = uint8_t((x / 4) * 20);
        return Color4B(g, g, g, 255);
    });
    TextureCache::instance().addTexture("strip.png", strip);
    LabelAtlas* label = LabelAtlas::create("19", "strip.png", 4, 6, '0');
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(Vec2(500, 100));
    label->setScale(4.f);  // glyphs 16 x 24: '1' over 500..516, '9' over 516..532
    root_->addChild(label);
    Sprite* barPic = Sprite::createWithTexture(solid(100, 10, kWhite));
    ProgressTimer* bar = ProgressTimer::create(barPic);
    bar->setType(ProgressTimer::Bar);
    bar->setMidpoint(Vec2(0.f, 0.5f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    bar->setPercentage(30.f);
    bar->setPosition(Vec2(400, 100));  // spans 350..450; filled 350..380
    root_->addChild(bar);
    drawFrame(renderer_, root_);
    EXPECT_RGB(at(355, 100), 255, 255, 255);
    EXPECT_RGB(at(375, 100), 255, 255, 255);
    EXPECT_RGB(at(385, 100), 0, 0, 0);
    EXPECT_RGB(at(508, 110), 20, 20, 20);
    EXPECT_RGB(at(524, 110), 180, 180, 180);
    EXPECT_RGB(at(536, 110), 0, 0, 0);
}

TEST_F(Render, DesignAreaStretchesToTheWindow) {
    std::unique_ptr<SdlRenderer> half = SdlRenderer::createOffscreen(400, 120);
    ASSERT_NE(half, nullptr);
    half->setKeepLastFrame(true);
    Sprite* s = add(halves(), 100, 100);
    s->setAnchorPoint(Vec2(0.f, 0.f));  // design 100..120 x 100..110
    drawFrame(half.get(), root_);
    ASSERT_EQ(w_, 400);
    ASSERT_EQ(h_, 120);
    // x halves, y quarters: pixels 50..60 wide, rows 120 - 27.5 .. 120 - 25.
    const uint8_t* p = &frame_[(size_t(120 - 27) * 400 + 52) * 4];
    EXPECT_NEAR(p[0], 255, 3);
    p = &frame_[(size_t(120 - 27) * 400 + 58) * 4];
    EXPECT_NEAR(p[1], 255, 3);
    p = &frame_[(size_t(120 - 27) * 400 + 62) * 4];
    EXPECT_NEAR(p[0] + p[1], 0, 3);
    Vec2 d = half->windowToDesign(200.f, 60.f);
    EXPECT_FLOAT_EQ(d.x, 400.f);
    EXPECT_FLOAT_EQ(d.y, 240.f);
}

TEST_F(Render, ScreenshotIsWrittenAsPng) {
    add(halves(), 100, 100);
    drawFrame(renderer_, root_);
    const testsupport::ScratchDir scratch;
    const std::string path = scratch.file("shot.png");
    ASSERT_TRUE(renderer_->writePng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
}

TEST_F(Render, DirectorFramesRunParticlesArmaturesAndTheCanvas) {
    // The director's frame: the scheduler runs the particles' and the armature's updates, the
    // stage draws through the SDL back end, and a light cuts its hole into a cover each frame.
    std::vector<std::string> searchPaths = FileUtils::instance().getSearchPaths();
    FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/engine"});
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("boss.ExportJson"));
    Director& director = Director::instance();
    director.setRenderer(renderer_);
    Scene* scene = Scene::create();
    ParticleSystemQuad* sparks = ParticleSystemQuad::create("spark.plist");
    ASSERT_NE(sparks, nullptr);
    sparks->setPosition(Vec2(600, 100));
    sparks->setAutoRemoveOnFinish(true);
    scene->addChild(sparks);
    Armature* boss = Armature::create("Boss");
    ASSERT_NE(boss, nullptr);
    boss->setPosition(Vec2(100, 300));
    boss->getAnimation()->play("Hit");
    scene->addChild(boss);
    director.runWithScene(scene);
    for (int i = 0; i < 10; ++i) director.mainLoop(1.f / 60.f);
    EXPECT_GT(sparks->getParticleCount(), 0);
    EXPECT_NEAR(boss->getBone("body")->getPositionX(), 20.f, 1e-3);  // 10 of 30 frames to x 60
    ASSERT_TRUE(renderer_->readPixels(frame_, w_, h_));
    // The body's red square (4 x 4) sits at (100 + 20, 300), turned by 30 degrees.
    EXPECT_RGB(at(120, 300), 255, 0, 0);
    for (int i = 0; i < 120 && scene->getChildrenCount() > 1; ++i) director.mainLoop(1.f / 60.f);
    EXPECT_EQ(scene->getChildrenCount(), 1);  // the finished particles took themselves away
    director.end();
    director.setRenderer(nullptr);
    SpriteFrameCache::instance().removeSpriteFrames();
    ArmatureDataManager::instance().removeAll();
    FileUtils::instance().setSearchPaths(searchPaths);
}

TEST_F(Render, TexturesOutliveTheBackEndThatDrewThem) {
    Texture2D* t = halves();
    t->retain();
    {
        std::unique_ptr<SdlRenderer> other = SdlRenderer::createOffscreen(80, 48);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(t->handleFor(other.get()), nullptr);
        EXPECT_EQ(t->owner(), other.get());
    }
    EXPECT_EQ(t->owner(), nullptr);  // dropped with the back end, not left dangling
    add(t, 100, 100);
    drawFrame(renderer_, root_);
    EXPECT_RGB(at(95, 100), 255, 0, 0);
    EXPECT_EQ(t->owner(), renderer_);
    t->release();
}

TEST_F(Render, ShowAllCentresTheDesignWithTheBackdropInTheBars) {
    std::unique_ptr<SdlRenderer> wide = SdlRenderer::createOffscreen(400, 120);
    ASSERT_NE(wide, nullptr);
    wide->setKeepLastFrame(true);
    wide->setViewPolicy(ViewPolicy::ShowAll);
    Texture2D* red = solid(8, 8, Color4B(255, 0, 0, 255));
    wide->setBackdrop(red);
    // One scale (120 / 480 = 0.25), so the design is 200 x 120 pixels from x = 100 to 300.
    add(solid(40, 40, kWhite), 400, 240);
    add(solid(40, 40, kWhite), -30, 240);  // off the design's left edge: must not show in the bar
    drawFrame(wide.get(), root_);
    ASSERT_EQ(w_, 400);
    auto px = [&](int x, int y) {
        const uint8_t* p = &frame_[(size_t(y) * 400 + size_t(x)) * 4];
        return Color4B(p[0], p[1], p[2], 255);
    };
    EXPECT_RGB(px(200, 60), 255, 255, 255);  // the sprite, square: 10 x 10 pixels
    EXPECT_RGB(px(204, 64), 255, 255, 255);
    EXPECT_RGB(px(207, 60), 0, 0, 0);
    EXPECT_RGB(px(200, 67), 0, 0, 0);
    EXPECT_RGB(px(150, 60), 0, 0, 0);        // the design area takes the clear colour
    EXPECT_RGB(px(40, 60), 150, 0, 0);       // the bars show the backdrop, dimmed
    EXPECT_RGB(px(370, 100), 150, 0, 0);
    EXPECT_LT(int(px(97, 60).g), 40);        // the sprite beyond the edge is cut at the bar
    // The pointer goes back through the same fit.
    Vec2 d = wide->windowToDesign(200.f, 60.f);
    EXPECT_NEAR(d.x, 400.f, 1e-3);
    EXPECT_NEAR(d.y, 240.f, 1e-3);
}
