// Frame animations by name pattern: they follow the frame cache as atlas frames come and go.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "ui/StageArt.h"

namespace {

// A null animation gives an empty list, so an animation that was not made shows up as a mismatch
// instead of a crash.
std::vector<mc::SpriteFrame*> FramesOf(mc::Animate* a) {
    return a ? a->getAnimation()->getFrames() : std::vector<mc::SpriteFrame*>();
}

TEST(StageArt, FrameAnimationsFollowTheFrameCache) {
    mc::SpriteFrameCache& cache = mc::SpriteFrameCache::instance();
    // 4 x 4 pixels of four bytes each; every frame shares this texture and rect, so the
    // expectations tell frames apart by pointer alone.
    mc::Texture2D* tex = mc::Texture2D::createWithPixels(std::vector<uint8_t>(16 * 4, 255), 4, 4);
    auto add = [&](const std::string& name) {
        mc::SpriteFrame* f = mc::SpriteFrame::create(tex, mc::Rect(0, 0, 1, 1));
        cache.addSpriteFrame(f, name);
        return f;
    };
    using Frames = std::vector<mc::SpriteFrame*>;
    mc::SpriteFrame* f0 = add("ArtRun_0.png");
    mc::SpriteFrame* f1 = add("ArtRun_1.png");
    EXPECT_EQ(FramesOf(stageart::MakeFrameAnimation("ArtRun_%d.png", 0, 3, 0.1f)), (Frames{f0, f1}));
    mc::SpriteFrame* f2 = add("ArtRun_2.png");
    EXPECT_EQ(FramesOf(stageart::MakeFrameAnimation("ArtRun_%d.png", 0, 3, 0.1f)), (Frames{f0, f1, f2}));
    // Starting at 1 with a third argument of 1 still gives one frame, so that argument is not an
    // exclusive end.
    EXPECT_EQ(FramesOf(stageart::MakeFrameAnimation("ArtRun_%d.png", 1, 1, 0.1f)), (Frames{f1}));
    // With number 0 gone, the next animation must skip the gap and start at 1, not come back
    // empty.
    cache.removeSpriteFrameByName("ArtRun_0.png");
    mc::SpriteFrame* g1 = add("ArtRun_1.png");  // replaces the old frame of that name
    // The same pattern from another buffer, as callers format their patterns on the stack.
    char pattern[32];
    std::strcpy(pattern, "ArtRun_%d.png");
    EXPECT_EQ(FramesOf(stageart::MakeFrameAnimation(pattern, 0, 3, 0.1f)), (Frames{g1, f2}));

    mc::SpriteFrame* lead = add("Art7_Run_0.png");
    // The 7 fills the first %d and the frame number the second, giving Art7_Run_0.png.
    EXPECT_EQ(FramesOf(stageart::MakeFrameAnimation("Art%d_Run_%d.png", 7, 0, 2, 0.1f)), (Frames{lead}));
    EXPECT_EQ(stageart::MakeFrameAnimation("Art%d_Run_%d.png", 8, 0, 2, 0.1f), nullptr);
    EXPECT_EQ(stageart::MakeFrameAnimation("ArtNone_%d.png", 0, 2, 0.1f), nullptr);

    // The cache is a singleton, so names left in it would outlast this test; ArtRun_0.png went
    // earlier.
    for (const char* name : {"ArtRun_1.png", "ArtRun_2.png", "Art7_Run_0.png"}) cache.removeSpriteFrameByName(name);
    EXPECT_EQ(stageart::MakeFrameAnimation("ArtRun_%d.png", 0, 3, 0.1f), nullptr);
    mc::AutoreleasePool::instance().drain();
}

}  // namespace
