// The picture header check on any bytes: the size it gives must be within the limits, and a
// deferred picture must measure without decoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    if (mc::ReadImageSize(bytes, w, h)) {
        if (w <= 0 || h <= 0 || w > mc::kMaxPictureSide || h > mc::kMaxPictureSide ||
            int64_t(w) * h > mc::kMaxPicturePixels)
            std::abort();
    }
    if (mc::Texture2D* t = mc::Texture2D::createDeferred(bytes)) {
        if (t->getPixelsWide() != w || t->getPixelsHigh() != h) std::abort();
    }
    mc::AutoreleasePool::instance().drain();
    return 0;
}
