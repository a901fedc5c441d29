#pragma once
// How the design area sits in a frame of pixels. Two policies:
//   exact fit  the design is stretched to the frame in both directions (circles may become ellipses);
//   show all   one scale factor for both directions, the design centred, bars left over on two
//              sides (the desktop window: any window shape keeps the picture undistorted).
// Frame coordinates have their origin top left and y down; design points bottom left, y up.
// The renderer and the pointer mapping use the same ViewFit, so a click lands where it is drawn.
#include "engine/Types.h"

namespace mc {

enum class ViewPolicy { ExactFit, ShowAll };

struct ViewFit {
    float scaleX = 1.f;    // frame pixels per design point
    float scaleY = 1.f;
    float offsetX = 0.f;   // frame pixels left of the design area (one bar's width)
    float offsetY = 0.f;   // frame pixels above the design area
    float designH = 480.f;

    static ViewFit make(const Size& frame, const Size& design, ViewPolicy policy) {
        ViewFit f;
        f.designH = design.height;
        if (frame.width <= 0.f || frame.height <= 0.f || design.width <= 0.f || design.height <= 0.f) return f;
        f.scaleX = frame.width / design.width;
        f.scaleY = frame.height / design.height;
        if (policy == ViewPolicy::ShowAll) {
            float s = f.scaleX < f.scaleY ? f.scaleX : f.scaleY;
            f.scaleX = f.scaleY = s;
            f.offsetX = (frame.width - design.width * s) * 0.5f;
            f.offsetY = (frame.height - design.height * s) * 0.5f;
        }
        return f;
    }
    // Design point to frame pixel.
    Vec2 toFrame(float x, float y) const { return Vec2(offsetX + x * scaleX, offsetY + (designH - y) * scaleY); }
    // Frame pixel to design point (points in the bars map outside 0..design size).
    Vec2 toDesign(float px, float py) const {
        return Vec2((px - offsetX) / scaleX, designH - (py - offsetY) / scaleY);
    }
    bool hasBars() const { return offsetX >= 0.5f || offsetY >= 0.5f; }
};

}  // namespace mc
