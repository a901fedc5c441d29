#pragma once
// A light of the tutorial overlay: a sprite that, when it comes from the overlay (SetFrom(100)),
// does not draw on the screen but cuts its picture out of the overlay's dim cover. The cover's
// alpha is multiplied by one minus the picture's alpha, so the stage shows through where the
// picture is opaque. Any other origin draws as a plain sprite.
#include <string>

#include "engine/Sprite.h"

class LightSprite : public mc::Sprite {
public:
    // The origin whose parent is a GuideLayer: draw into its dim cover.
    static constexpr int kFromGuide = 100;

    // Null when the picture is missing.
    static LightSprite* create(const std::string& file);
    ~LightSprite() override;

    void SetFrom(int from) { from_ = from; }
    int GetFrom() const { return from_; }

    void draw(const mc::DrawContext& ctx) override;

private:
    LightSprite() = default;
    int from_ = 0;
};
