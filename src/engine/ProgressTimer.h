#pragma once
// A meter that shows part of a sprite: a bar filled from a side (horizontal or vertical).
#include "engine/Sprite.h"

namespace mc {

class ProgressTimer : public Node {
public:
    // Radial is kept as a name only: it draws as a bar.
    enum Type { Radial, Bar };

    // Null when sprite is null. The sprite is retained; its own position and anchor are ignored.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // The fixed point of the fill, as a fraction of the content: (0, y) fills from the left,
    // (1, y) from the right, (x, 0) from the bottom.
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Which directions grow with the percentage: (1, 0) horizontal, (0, 1) vertical.
    void setBarChangeRate(const Vec2& r) { rate_ = r; }
    const Vec2& getBarChangeRate() const { return rate_; }
    // 0..100, clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* s);

    // The shown part as fractions of the content box (x, y from the bottom-left).
    Rect visibleFraction() const;
    void draw(const DrawContext& ctx) override;

private:
    ProgressTimer() = default;
    Sprite* sprite_ = nullptr;
    Type type_ = Bar;
    Vec2 midpoint_ = Vec2(0.f, 0.f);
    Vec2 rate_ = Vec2(1.f, 0.f);
    float percentage_ = 0.f;
};

}  // namespace mc
