// Drawing for less through the SDL back end (offscreen): static layers composed once into one
// texture, opaque pictures drawn without blending, pictures dropped from the CPU after upload
// and given back by their file, one texture per file, unloading what is no longer drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/StaticLayer.h"
#include "engine/TextureCache.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

using namespace mc;

namespace {

using testsupport::picture;

// An opaque full-screen ground with stripes, and a half-transparent round track.
Texture2D* ground() {
    return picture(800, 480, [](int x, int y) { return Color4B(uint8_t(x % 256), uint8_t(y % 200), 90, 255); });
}
Texture2D* track() {
    return picture(800, 480, [](int x, int y) {
        int dx = x - 400, dy = y - 240, r2 = dx * dx + dy * dy;
        return r2 < 150 * 150 ? Color4B(200, 120, 40, uint8_t(r2 % 255)) : Color4B(0, 0, 0, 0);
    });
}

class StaticLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!renderer_) renderer_ = SdlRenderer::createOffscreen(800, 480).release();  // kept: see render_test
        if (renderer_) renderer_->setKeepLastFrame(true);
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "offscreen SDL video cannot be initialised here";
        root_ = Node::create();
        root_->retain();
    }
    void TearDown() override {
        StaticLayer::setCachingEnabled(true);
        if (root_) root_->release();
        TextureCache::instance().removeAll();
        AutoreleasePool::instance().drain();
    }
    std::vector<uint8_t> drawFrame() {
        renderer_->beginFrame(Color4B(0, 0, 0, 255));
        DrawContext ctx;
        ctx.renderer = renderer_;
        root_->visit(ctx);
        renderer_->endFrame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_->readPixels(px, w, h));
        return px;
    }
    static int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return 256;
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    }
    Sprite* add(Node* parent, Texture2D* t, float x = 400.f, float y = 240.f) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(Vec2(x, y));
        parent->addChild(s);
        return s;
    }

    // A static layer on the root holding the opaque ground and the track over it.
    StaticLayer* groundAndTrack(Sprite** top = nullptr) {
        StaticLayer* layer = StaticLayer::create();
        root_->addChild(layer);
        add(layer, ground());
        Sprite* t = add(layer, track());
        if (top) *top = t;
        return layer;
    }

    static SdlRenderer* renderer_;
    Node* root_ = nullptr;
};
SdlRenderer* StaticLayerTest::renderer_ = nullptr;

TEST_F(StaticLayerTest, ComposesOnceAndDrawsWhatItsChildrenWould) {
    Sprite* top = nullptr;
    StaticLayer* layer = groundAndTrack(&top);
    top->setScale(0.7f);  // a scaled, blended picture inside the composition
    top->setRotation(15.f);
    Sprite* ball = add(root_, track(), 200.f, 100.f);  // moving things stay outside
    ball->setScale(0.2f);

    StaticLayer::setCachingEnabled(false);
    const std::vector<uint8_t> plain = drawFrame();
    EXPECT_EQ(layer->compositions(), 0);
    StaticLayer::setCachingEnabled(true);
    for (int frame = 0; frame < 5; ++frame) {
        // Composing rounds the blended picture once more: a step or two of 255.
        EXPECT_LE(maxDifference(drawFrame(), plain), 2) << "frame " << frame;
        EXPECT_TRUE(layer->drewCache());
        if (frame > 0) {
            EXPECT_EQ(renderer_->quadCount(), 2) << "the composed picture and the ball";
        }
    }
    EXPECT_EQ(layer->compositions(), 1);
    EXPECT_TRUE(layer->cacheIsOpaque()) << "an opaque ground under everything";
}

TEST_F(StaticLayerTest, AChildThatMovesIsDrawnDirectlyUntilItHoldsStillAgain) {
    Sprite* top = nullptr;
    StaticLayer* layer = groundAndTrack(&top);
    drawFrame();
    ASSERT_EQ(layer->compositions(), 1);
    for (int frame = 1; frame <= 4; ++frame) {
        top->setPosition(Vec2(400.f + 3.f * float(frame), 240.f));
        drawFrame();
        EXPECT_FALSE(layer->drewCache()) << "moving, frame " << frame;
    }
    EXPECT_EQ(layer->compositions(), 1) << "nothing composed while it moves";
    const std::vector<uint8_t> direct = drawFrame();  // the same place twice: composed again
    EXPECT_EQ(layer->compositions(), 2);
    EXPECT_TRUE(layer->drewCache());
    StaticLayer::setCachingEnabled(false);
    EXPECT_LE(maxDifference(drawFrame(), direct), 1);
}

// A sprite that draws from state of its own, which no setter marks.
class Blinker : public Sprite {
public:
    static Blinker* create(Texture2D* t) {
        auto* b = new Blinker();
        b->initWithTexture(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
        b->autorelease();
        return b;
    }
    void draw(const DrawContext& ctx) override {
        if (lit) Sprite::draw(ctx);
    }
    bool lit = true;
};

TEST_F(StaticLayerTest, ChildrenAreVisitedOnlyAfterAMarkedChange) {
    Sprite* top = nullptr;
    StaticLayer* layer = groundAndTrack(&top);
    drawFrame();
    drawFrame();
    const int walks = layer->walks();
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    EXPECT_EQ(layer->walks(), walks) << "nothing changed: the texture as it stood";
    EXPECT_TRUE(layer->drewCache());
    // Each change a setter or the tree makes is seen on the next frame.
    const std::vector<std::function<void()>> changes = {
        [&] { top->setPosition(Vec2(420.f, 240.f)); },
        [&] { top->setOpacity(100); },
        [&] { top->setFlipX(true); },
        [&] { add(top, ground(), 10.f, 10.f)->setScale(0.1f); },
        [&] { top->removeAllChildren(); },
        [&] { top->setVisible(false); },
        [&] { layer->setPosition(Vec2(5.f, 0.f)); },
        [&] { root_->setPosition(Vec2(0.f, 7.f)); },  // above the layer: what it inherits
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const int before = layer->walks();
        StaticLayer::setCachingEnabled(false);
        const std::vector<uint8_t> plain = drawFrame();
        StaticLayer::setCachingEnabled(true);
        drawFrame();
        EXPECT_EQ(layer->walks(), before + 1) << "change " << i;
        EXPECT_LE(maxDifference(drawFrame(), plain), 2) << "change " << i;  // composed again
        drawFrame();
        const int settled = layer->walks();
        EXPECT_LE(settled, before + 2) << "change " << i;
        drawFrame();
        EXPECT_EQ(layer->walks(), settled) << "change " << i << ": holds still again";
    }
    // Below a node of another class every frame is visited: its change has no mark.
    Blinker* blinker = Blinker::create(track());
    blinker->setPosition(Vec2(400.f, 240.f));
    layer->addChild(blinker);
    drawFrame();
    drawFrame();
    const int before = layer->walks();
    blinker->lit = false;
    StaticLayer::setCachingEnabled(false);
    const std::vector<uint8_t> plain = drawFrame();
    StaticLayer::setCachingEnabled(true);
    drawFrame();
    EXPECT_LE(maxDifference(drawFrame(), plain), 2);
    EXPECT_EQ(layer->walks(), before + 2);
}

TEST_F(StaticLayerTest, WithoutAnOpaqueGroundTheCompositionBlends) {
    StaticLayer* layer = StaticLayer::create();
    root_->addChild(layer);
    add(layer, track());
    Sprite* under = add(root_, ground());
    under->setZOrder(-1);  // drawn before the layer: must show through the transparent parts
    StaticLayer::setCachingEnabled(false);
    const std::vector<uint8_t> plain = drawFrame();
    StaticLayer::setCachingEnabled(true);
    drawFrame();
    EXPECT_FALSE(layer->cacheIsOpaque());
    EXPECT_LE(maxDifference(drawFrame(), plain), 1);
}

TEST_F(StaticLayerTest, OpaqueAndPixelExactPicturesLookTheSame) {
    // Drawn at their size on whole pixels (nearest sampling) and scaled (linear), opaque ones
    // without blending: the same pixels as the general path gives, here compared with a
    // picture that has one transparent pixel and therefore blends.
    Texture2D* opaque = ground();
    Texture2D* almost = picture(800, 480, [](int x, int y) {
        return x == 0 && y == 0 ? Color4B(0, 0, 0, 0) : Color4B(uint8_t(x % 256), uint8_t(y % 200), 90, 255);
    });
    Sprite* a = add(root_, opaque, 400.f, 240.f);
    const std::vector<uint8_t> exact = drawFrame();
    EXPECT_TRUE(opaque->isOpaque());
    a->setTexture(almost);
    std::vector<uint8_t> blended = drawFrame();
    EXPECT_FALSE(almost->isOpaque());
    for (int k = 0; k < 4; ++k) blended[size_t(k)] = exact[size_t(k)];  // the one clear pixel, top left
    EXPECT_LE(maxDifference(exact, blended), 1);
}

TEST_F(StaticLayerTest, OneColourPicturesLookTheSameDrawnAsPlainColour) {
    add(root_, ground());
    struct Case {
        Color4B pixel;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {Color4B(0, 0, 0, 255), 125, Color3B(255, 255, 255)},    // the mask of every popup
        {Color4B(255, 255, 255, 255), 255, Color3B(40, 200, 90)},  // a white picture, tinted
        {Color4B(255, 0, 255, 255), 200, Color3B(255, 255, 255)},
        {Color4B(0, 0, 0, 0), 255, Color3B(255, 255, 255)},        // nothing at all
        {Color4B(128, 64, 200, 180), 230, Color3B(255, 255, 255)}, // sampled as before
    };
    for (const Case& c : cases) {
        Texture2D* one = picture(300, 200, [&](int, int) { return c.pixel; });
        Sprite* s = add(root_, one, 350.5f, 230.f);
        s->setScale(1.3f);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        renderer_->setDrawShortcuts(false);
        const std::vector<uint8_t> plain = drawFrame();
        renderer_->setDrawShortcuts(true);
        EXPECT_TRUE(one->isOneColour());
        EXPECT_EQ(maxDifference(drawFrame(), plain), 0) << int(c.pixel.r) << "," << int(c.pixel.a);
        s->removeFromParent();
    }
}

TEST_F(StaticLayerTest, PixelsAreDroppedAfterUploadAndComeBackFromTheFile) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    const std::string bytes = testsupport::ReadFile(std::string(MC_FIXTURES_DIR) + "/engine/atlas.png");
    ASSERT_FALSE(bytes.empty());
    dir.write("sub/pic.png", bytes);
    dir.write("read.png", bytes);
    FileUtils& files = FileUtils::instance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({dir.path(), dir.file("sub")});

    TextureCache& cache = TextureCache::instance();
    Texture2D* t = cache.addImage("pic.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.addImage("sub/pic.png"), t) << "one file, one texture";
    Texture2D* read = cache.addImage("read.png");
    ASSERT_NE(read, nullptr);
    const Color4B before = read->pixelAt(3, 3);  // read before the upload: stays on the CPU
    add(root_, t);
    add(root_, read, 100.f, 100.f);
    drawFrame();
    EXPECT_FALSE(t->holdsPixels()) << "dropped once uploaded";
    EXPECT_TRUE(read->holdsPixels()) << "read before: kept";
    EXPECT_EQ(t->pixelAt(3, 3).a, before.a) << "a later read decodes the file again";
    EXPECT_EQ(t->pixelAt(3, 3).r, before.r);
    EXPECT_TRUE(t->holdsPixels());
    files.setSearchPaths(saved);
}

TEST_F(StaticLayerTest, AShakenLayerDrawsItsCompositionWhereThePicturesWent) {
    StaticLayer* layer = groundAndTrack();
    drawFrame();
    drawFrame();
    ASSERT_EQ(layer->compositions(), 1);
    const float offsets[][2] = {{3.f, 0.f}, {-2.f, 4.f}, {0.f, -5.f}, {6.f, 6.f}, {0.f, 0.f}};
    for (const auto& at : offsets) {
        root_->setPosition(Vec2(at[0], at[1]));
        StaticLayer::setCachingEnabled(false);
        const std::vector<uint8_t> plain = drawFrame();
        StaticLayer::setCachingEnabled(true);
        // The pictures themselves are not needed while the screen shakes.
        renderer_->unloadTexturesIdleSince(renderer_->frameNumber() + 1);
        EXPECT_LE(maxDifference(drawFrame(), plain), 2) << at[0] << "," << at[1];
        EXPECT_TRUE(layer->drewCache());
    }
    EXPECT_EQ(layer->compositions(), 1) << "never composed again";
}

TEST_F(StaticLayerTest, PicturesNotDrawnSinceAFrameAreUnloadedAndComeBack) {
    Sprite* kept = add(root_, ground());
    Sprite* gone = add(root_, track());
    const std::vector<uint8_t> both = drawFrame();
    gone->setVisible(false);
    drawFrame();
    const size_t unloaded = renderer_->unloadTexturesIdleSince(renderer_->frameNumber());
    EXPECT_EQ(unloaded, 1u);
    EXPECT_NE(kept->getTexture()->owner(), nullptr);
    EXPECT_EQ(gone->getTexture()->owner(), nullptr);
    EXPECT_TRUE(gone->getTexture()->holdsPixels()) << "made in code: its pixels stay for the next upload";
    gone->setVisible(true);
    EXPECT_LE(maxDifference(drawFrame(), both), 0);
}

}  // namespace
