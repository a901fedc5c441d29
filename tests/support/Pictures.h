#pragma once
// A picture made in memory for drawing tests: w x h pixels, each the colour at(x, y) gives.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace testsupport {

inline mc::Texture2D* picture(int w, int h, const std::function<mc::Color4B(int, int)>& at) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            mc::Color4B c = at(x, y);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return mc::Texture2D::createWithPixels(std::move(px), w, h);
}

}  // namespace testsupport
