// The tutorial overlay drawn through the SDL back end with no display: the cover darkens the
// stage, the lights cut clear holes into it, and nothing of the lights lands on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "stage/guide/GuideLayer.h"
#include "stage/guide/LightSprite.h"
#include "support/GlLeakCheck.h"

namespace {

// A back end that records what it is asked to draw; its render targets can be refused.
class RecordingRenderer : public mc::Renderer {
public:
    struct Call {
        std::string what;  // "clear", "push", "pop", "quad"
        mc::BlendFunc blend;
        int depth = 0;     // targets bound when the call came
    };
    bool isNull() const override { return false; }
    void beginFrame(const mc::Color4B&) override { calls.clear(); }
    void submit(const mc::Quad&, mc::Texture2D*, const mc::BlendFunc& blend) override {
        calls.push_back({"quad", blend, depth_});
    }
    void flush() override {}
    void endFrame() override {}
    void setClip(const mc::Rect*) override {}
    void pushTarget(mc::Texture2D* target) override {
        ++depth_;
        calls.push_back({target ? "push" : "push none", {}, depth_});
    }
    void popTarget() override {
        calls.push_back({"pop", {}, depth_});
        --depth_;
    }
    void clearTarget(const mc::Color4F&) override { calls.push_back({"clear", {}, depth_}); }
    void* createTexture(const uint8_t*, int, int) override { return &handle_; }
    void* createTargetTexture(int, int) override { return targets ? &handle_ : nullptr; }
    void destroyTexture(void*) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    int quadCount() const override { return int(calls.size()); }

    bool targets = true;
    std::vector<Call> calls;

private:
    int depth_ = 0;
    int handle_ = 0;
};

bool IsHoleBlend(const mc::BlendFunc& b) { return b.src == mc::BF_ZERO && b.dst == mc::BF_ONE_MINUS_SRC_ALPHA; }

// Draws one frame of an overlay whose spot is lit, through r.
void DrawSpotFrame(RecordingRenderer& r) {
    mc::Director::instance().setRenderer(&r);
    GuideLayer* guide = GuideLayer::create();
    guide->retain();
    guide->StartBasicBuideStep2(mc::Vec2(200.f, 300.f));
    r.beginFrame(mc::Color4B());
    mc::DrawContext ctx;
    ctx.renderer = &r;
    guide->visit(ctx);
    r.endFrame();
    guide->release();
    mc::Director::instance().setRenderer(nullptr);
    mc::AutoreleasePool::instance().drain();
}

TEST(GuideDrawOrder, CoverIsClearedThenTheSpotCutsIntoItBeforeItShows) {
    const std::string assets = mc::FileUtils::defaultAssetsDir();
    const auto saved = mc::FileUtils::instance().getSearchPaths();
    mc::FileUtils::instance().setSearchPaths({assets});
    RecordingRenderer r;
    DrawSpotFrame(r);
    // The cover is cleared inside its own target before anything is cut into it.
    size_t push = 0;
    while (push < r.calls.size() && r.calls[push].what != "push") ++push;
    ASSERT_LT(push + 1, r.calls.size());
    EXPECT_EQ(r.calls[push + 1].what, "clear");
    EXPECT_EQ(r.calls[push + 1].depth, 1);
    int holes = 0;
    size_t lastHole = 0;
    for (size_t i = 0; i < r.calls.size(); ++i) {
        if (r.calls[i].what != "quad" || !IsHoleBlend(r.calls[i].blend)) continue;
        ++holes;
        lastHole = i;
        EXPECT_EQ(r.calls[i].depth, 1) << "a hole is cut into the cover, not the screen";
        EXPECT_GT(i, push + 1) << "after the clear";
    }
    EXPECT_EQ(holes, 1);
    // The cover itself shows on the screen after the hole is cut.
    bool coverAfter = false;
    for (size_t i = lastHole + 1; i < r.calls.size(); ++i) {
        coverAfter = coverAfter || (r.calls[i].what == "quad" && r.calls[i].depth == 0);
    }
    EXPECT_TRUE(coverAfter);

    // A back end that refuses render targets: no hole drawn on the screen instead.
    RecordingRenderer refusing;
    refusing.targets = false;
    DrawSpotFrame(refusing);
    for (const auto& c : refusing.calls) EXPECT_FALSE(c.what == "quad" && IsHoleBlend(c.blend));
    mc::FileUtils::instance().setSearchPaths(saved);
}

TEST(GuideDrawOrder, CoverIsCutAgainOnlyWhenItsLightsOrItsOpacityChange) {
    const std::string assets = mc::FileUtils::defaultAssetsDir();
    const auto saved = mc::FileUtils::instance().getSearchPaths();
    mc::FileUtils::instance().setSearchPaths({assets});
    RecordingRenderer r;
    mc::Director::instance().setRenderer(&r);
    GuideLayer* guide = GuideLayer::create();
    guide->retain();
    guide->StartBasicBuideStep2(mc::Vec2(200.f, 300.f));
    guide->spot->stopAllActions();
    // Targets bound in one frame, and whether the cover showed on the screen.
    auto frame = [&](bool* shown = nullptr) {
        r.beginFrame(mc::Color4B());
        mc::DrawContext ctx;
        ctx.renderer = &r;
        guide->visit(ctx);
        r.endFrame();
        int pushes = 0;
        bool screen = false;
        for (const auto& c : r.calls) {
            pushes += c.what == "push";
            screen = screen || (c.what == "quad" && c.depth == 0 && !IsHoleBlend(c.blend));
        }
        if (shown) *shown = screen;
        return pushes;
    };
    EXPECT_EQ(frame(), 1);
    bool shown = false;
    EXPECT_EQ(frame(&shown), 0) << "the same light: the canvas is shown as it is";
    EXPECT_TRUE(shown);
    guide->spot->setScale(2.f);
    EXPECT_EQ(frame(), 1) << "a light that grew";
    guide->spot->setVisible(false);
    EXPECT_EQ(frame(), 1) << "a light gone";
    EXPECT_EQ(frame(), 0);
    GuideLayer::dimAlpha = 0.5f;
    EXPECT_EQ(frame(), 1) << "another opacity";
    GuideLayer::dimAlpha = GuideLayer::kDimAlpha;
    // Without shortcuts the canvas is cleared and cut every frame, to compare pictures against.
    r.setDrawShortcuts(false);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 1);
    guide->release();
    mc::Director::instance().setRenderer(nullptr);
    mc::AutoreleasePool::instance().drain();
    mc::FileUtils::instance().setSearchPaths(saved);
}

class GuideDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testsupport::DrawsThroughGl();
        // Kept until the process ends (closing SDL video unloads the GL driver).
        if (!renderer_) renderer_ = mc::SdlRenderer::createOffscreen(800, 480).release();
        if (renderer_) renderer_->setKeepLastFrame(true);
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "offscreen SDL video cannot be initialised here";
        if (!renderer_->supportsCustomBlending()) GTEST_SKIP() << "no custom blend modes here";
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        savedPaths_ = mc::FileUtils::instance().getSearchPaths();
        mc::FileUtils::instance().setSearchPaths({assets, assets + "/data"});
        root_ = mc::Node::create();
        root_->retain();
        // A white stage.
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        mc::Sprite* stage = mc::Sprite::createWithTexture(mc::Texture2D::createWithPixels(std::move(px), 4, 4));
        stage->setPosition(400.f, 240.f);
        stage->setScaleX(200.f);
        stage->setScaleY(120.f);
        root_->addChild(stage);
        // Made while the back end is the director's, as in a running game.
        mc::Director::instance().setRenderer(renderer_);
        guide_ = GuideLayer::create();
        root_->addChild(guide_, GuideLayer::kZOrder);
    }
    void TearDown() override {
        mc::Director::instance().setRenderer(nullptr);
        if (root_) root_->release();
        mc::TextureCache::instance().removeAll();
        mc::AutoreleasePool::instance().drain();
        if (renderer_) mc::FileUtils::instance().setSearchPaths(savedPaths_);
    }
    void drawFrame() {
        renderer_->beginFrame(mc::Color4B(0, 0, 0, 255));
        mc::DrawContext ctx;
        ctx.renderer = renderer_;
        root_->visit(ctx);
        renderer_->endFrame();
        ASSERT_TRUE(renderer_->readPixels(frame_, w_, h_));
    }
    // Brightness (red) of the pixel under a design point.
    int at(float x, float y) const { return frame_[(size_t(h_ - 1 - int(y)) * w_ + size_t(x)) * 4]; }

    static mc::SdlRenderer* renderer_;
    mc::Node* root_ = nullptr;
    GuideLayer* guide_ = nullptr;
    std::vector<uint8_t> frame_;
    int w_ = 0, h_ = 0;
    std::vector<std::string> savedPaths_;
};

mc::SdlRenderer* GuideDraw::renderer_ = nullptr;

TEST_F(GuideDraw, CoverDimsTheStageAndTheSpotLightsItsTarget) {
    guide_->StartBasicBuideStep2(mc::Vec2(200.f, 300.f));
    guide_->spot->setScale(1.2f);
    guide_->finger->setVisible(false);
    drawFrame();
    EXPECT_NEAR(at(600.f, 100.f), 77, 3) << "white under a 0.7 black cover";
    EXPECT_NEAR(at(200.f, 300.f), 255, 3) << "the middle of the spot is clear";
    EXPECT_NEAR(at(250.f, 300.f), 77, 3) << "outside the spot";
    // A frame that repeats the one before, drawn from the canvas as it was cut, is the same.
    const std::vector<uint8_t> first = frame_;
    drawFrame();
    EXPECT_TRUE(first == frame_);
    // A second frame starts from a fresh cover: a spot moved away leaves no hole behind.
    guide_->spot->setPosition(500.f, 300.f);
    drawFrame();
    EXPECT_NEAR(at(200.f, 300.f), 77, 3);
    EXPECT_NEAR(at(500.f, 300.f), 255, 3);
}

TEST_F(GuideDraw, CounterLightCutsARectangleAndBossWordsBarelyDim) {
    guide_->StartSaveBirdsGuide1(mc::Vec2(400.f, 200.f));
    guide_->board->setVisible(false);
    drawFrame();
    EXPECT_NEAR(at(117.f, 419.f), 255, 3);
    EXPECT_NEAR(at(60.f, 419.f), 255, 8) << "the rectangle is 203 points wide";
    EXPECT_NEAR(at(117.f, 380.f), 77, 3);

    guide_->removeFromParent();
    guide_ = GuideLayer::create();
    root_->addChild(guide_, GuideLayer::kZOrder);
    guide_->ShowBossWords(mc::Vec2(600.f, 300.f), "ui_Boss_Notice_1.png");
    drawFrame();
    EXPECT_NEAR(at(100.f, 100.f), 252, 3) << "a cover at 0.01";
}

}  // namespace
