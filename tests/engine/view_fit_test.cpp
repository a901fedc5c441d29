// The design area in a frame of another shape: the window's show-all fit, and the exact
// fit that the engine keeps by default, for drawing and for the pointer alike.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/ViewFit.h"

namespace {

using mc::Size;
using mc::Vec2;
using mc::ViewFit;
using mc::ViewPolicy;

// Checks the mapping between an 800 by 480 design area and frames of other shapes, in both
// directions. ViewFit::make turns a frame size, a design size and a policy into scales and
// offsets, which toFrame and toDesign then apply. The design's y grows upwards from the bottom and
// the frame's downwards from the top, so both conversions flip y. The last test goes through the
// shared Director, which has to be put back afterwards.
TEST(ViewFitTest, ShowAllKeepsOneScaleAndCentresTheDesign) {
    struct Case {
        const char* what;
        Size frame;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of the two ratios, and the space left over is halved. For 1280 by
    // 720 the ratios are 1.6 and 1.5, so the design is 1200 wide and each bar is (1280 - 1200) / 2
    // = 40.
    const Case cases[] = {
        {"the design size", {800, 480}, 1.f, 0.f, 0.f},
        {"16:9 wider: bars left and right", {1280, 720}, 1.5f, 40.f, 0.f},
        {"full HD", {1920, 1080}, 2.25f, 60.f, 0.f},
        {"taller: bars above and below", {1000, 900}, 1.25f, 0.f, 150.f},
        {"a thin strip", {1600, 240}, 0.5f, 600.f, 0.f},
        {"twice the design", {1600, 960}, 2.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        ViewFit f = ViewFit::make(c.frame, Size(800, 480), ViewPolicy::ShowAll);
        EXPECT_FLOAT_EQ(f.scaleX, c.scale) << c.what;
        EXPECT_FLOAT_EQ(f.scaleY, c.scale) << c.what;
        EXPECT_FLOAT_EQ(f.offsetX, c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(f.offsetY, c.offsetY) << c.what;
        EXPECT_EQ(f.hasBars(), c.offsetX > 0.f || c.offsetY > 0.f) << c.what;
        // The corners of the design land on the corners of the centred area, and back.
        Vec2 tl = f.toFrame(0, 480), br = f.toFrame(800, 0);
        EXPECT_FLOAT_EQ(tl.x, c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(tl.y, c.offsetY) << c.what;
        EXPECT_FLOAT_EQ(br.x, c.frame.width - c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(br.y, c.frame.height - c.offsetY) << c.what;
        for (Vec2 p : {Vec2(0, 0), Vec2(400, 240), Vec2(780, 455), Vec2(13.5f, 470)}) {
            Vec2 px = f.toFrame(p.x, p.y);
            // The round trip would catch an offset or flip applied in only one direction.
            Vec2 back = f.toDesign(px.x, px.y);
            EXPECT_NEAR(back.x, p.x, 1e-3) << c.what;
            EXPECT_NEAR(back.y, p.y, 1e-3) << c.what;
        }
    }
}

TEST(ViewFitTest, PointsInTheBarsFallOutsideTheDesign) {
    ViewFit f = ViewFit::make(Size(1280, 720), Size(800, 480), ViewPolicy::ShowAll);
    // Results are not clamped: (20 - 40) / 1.5 is about -13, and x 1270 gives 820. A caller can
    // therefore tell a bar from the edge of the design.
    EXPECT_LT(f.toDesign(20, 360).x, 0.f);
    EXPECT_GT(f.toDesign(1270, 360).x, 800.f);
    ViewFit tall = ViewFit::make(Size(1000, 900), Size(800, 480), ViewPolicy::ShowAll);
    // The bar above is 150 high at scale 1.25, so frame y 100 becomes 480 - (100 - 150) / 1.25 =
    // 520.
    EXPECT_GT(tall.toDesign(500, 100).y, 480.f);
    EXPECT_LT(tall.toDesign(500, 880).y, 0.f);
}

TEST(ViewFitTest, ExactFitStretchesBothWays) {
    ViewFit f = ViewFit::make(Size(1600, 480), Size(800, 480), ViewPolicy::ExactFit);
    EXPECT_FLOAT_EQ(f.scaleX, 2.f);
    EXPECT_FLOAT_EQ(f.scaleY, 1.f);
    EXPECT_FALSE(f.hasBars());
    // The frame's bottom right corner is the design's (800, 0), because y is flipped under this
    // policy too.
    EXPECT_EQ(f.toDesign(1600, 480), Vec2(800, 0));
}

TEST(ViewFitTest, AnEmptyFrameMapsNothingAway) {
    ViewFit f = ViewFit::make(Size(0, 0), Size(800, 480), ViewPolicy::ShowAll);
    // A zero frame would give a zero scale to divide by. The expected result is that of scale 1
    // without offsets, where only the flip remains: 480 - 470 = 10.
    EXPECT_EQ(f.toDesign(10, 470), Vec2(10, 10));
}

TEST(ViewFitTest, TheDirectorMapsThePointerThroughTheWindowsFit) {
    mc::Director& d = mc::Director::instance();
    d.setFrameSize(1280.f, 720.f);
    d.setViewPolicy(ViewPolicy::ShowAll);
    // The pause button's place (780, 455) on a 16:9 window.
    Vec2 p = d.frameToDesign(Vec2(40.f + 780.f * 1.5f, 25.f * 1.5f));
    EXPECT_NEAR(p.x, 780.f, 1e-3);
    EXPECT_NEAR(p.y, 455.f, 1e-3);
    // The Director outlives this test, so exact fit and the design-sized frame are set again for
    // whatever runs next in the process.
    d.setViewPolicy(ViewPolicy::ExactFit);
    d.setFrameSize(800.f, 480.f);
}

}  // namespace
