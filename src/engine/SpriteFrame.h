#pragma once
// A rectangle of a picture shown by a sprite (one frame of an atlas, or a whole picture).
#include <cstddef>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace mc {

class SpriteFrame : public Ref {
public:
    // rect in texture pixels from the top-left; rotated: stored turned 90° clockwise in the
    // atlas (rect is then the untouched size, as atlases write it); offset: of the trimmed
    // rectangle's centre from the original's centre, y up; originalSize: before trimming.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace mc
