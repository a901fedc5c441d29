#include "stage/CounterLabelPlace.h"

#include <algorithm>

namespace counterlabel {

namespace {

// The centre moved as little as needed to keep the label's box on screen under the band.
mc::Vec2 OnScreen(mc::Vec2 c, const mc::Size& size, float rise) {
    const float halfW = size.width / 2.f, halfH = size.height / 2.f;
    c.x = std::max(kMargin + halfW, std::min(c.x, 800.f - kMargin - halfW));
    c.y = std::max(kBottomRowY + halfH, std::min(c.y, kHudBandY - kMargin - halfH - rise));
    return c;
}

float DistanceToBox(const mc::Vec2& p, const mc::Rect& r) {
    const float dx = std::max({r.minX() - p.x, 0.f, p.x - r.maxX()});
    const float dy = std::max({r.minY() - p.y, 0.f, p.y - r.maxY()});
    return mc::Vec2(dx, dy).length();
}

}  // namespace

mc::Rect Space(const mc::Vec2& centre, const mc::Size& size, float rise) {
    return mc::Rect(centre.x - size.width / 2.f, centre.y - size.height / 2.f, size.width, size.height + rise);
}

bool Free(const mc::Rect& space, const std::vector<mc::Rect>& taken, const mc::Vec2& gun) {
    const float eps = 0.01f;
    if (space.minX() < kMargin - eps || space.maxX() > 800.f - kMargin + eps) return false;
    if (space.minY() < kBottomRowY - eps || space.maxY() > kHudBandY - kMargin + eps) return false;
    if (DistanceToBox(gun, space) < kGunClear) return false;
    for (const mc::Rect& t : taken) {
        if (space.intersects(t)) return false;
    }
    return true;
}

bool Place(const mc::Vec2& wanted, const mc::Size& size, float rise, const std::vector<mc::Rect>& taken,
           const mc::Vec2& gun, mc::Vec2& centre) {
    const float halfW = size.width / 2.f, halfH = size.height / 2.f;
    // Rows: where wanted is, and just above or below every box in the way (the gun's too);
    // columns: where wanted is, and either side of every box and of the gun.
    std::vector<float> ys = {wanted.y, gun.y + kGunClear + halfH + kGap, gun.y - kGunClear - halfH - rise - kGap};
    std::vector<float> xs = {wanted.x, gun.x - kGunClear - halfW - kGap, gun.x + kGunClear + halfW + kGap};
    for (const mc::Rect& t : taken) {
        ys.push_back(t.maxY() + kGap + halfH);
        ys.push_back(t.minY() - kGap - halfH - rise);
        xs.push_back(t.minX() - kGap - halfW);
        xs.push_back(t.maxX() + kGap + halfW);
    }
    bool found = false;
    float best = 0.f;
    for (float y : ys) {
        for (float x : xs) {
            const mc::Vec2 c = OnScreen(mc::Vec2(x, y), size, rise);
            const float d = c.distance(wanted);
            if ((found && d >= best) || !Free(Space(c, size, rise), taken, gun)) continue;
            centre = c;
            best = d;
            found = true;
        }
    }
    return found;
}

}  // namespace counterlabel
