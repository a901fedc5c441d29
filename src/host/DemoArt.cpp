/*
 * Computes small RGBA pictures pixel by pixel and puts them in the texture cache under fixed
 * names. A painter fills its own Canvas, then Register moves the pixels into a texture, so a
 * canvas is spent once registered. The entry point runs the painters in one go and returns early
 * if the ball is already cached.
 */
#include "host/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

// Pixels are rows of four bytes, red, green, blue, alpha. They start at zero, fully transparent,
// so painters simply skip what lies outside their shape.
struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width * height * 4), 0) {}
    // Points off the canvas are dropped, so shapes may overrun it. Channels are clamped to 0..1
    // and rounded: 0.5 becomes 128.
    void set(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[size_t((y * w + x) * 4)];
        auto c = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        p[0] = c(r), p[1] = c(g), p[2] = c(b), p[3] = c(a);
    }
};

void Register(const char* name, Canvas& c) {
    mc::Texture2D* t = mc::Texture2D::createWithPixels(std::move(c.px), c.w, c.h);
    mc::TextureCache::instance().addTexture(name, t);
}

// A white marble lit from the top left; sprites tint it.
void Ball() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Sampling at pixel centres and dividing by 30, not 32, leaves a clear margin: at x =
            // 0, dx is -1.05, already outside.
            float dx = (x + 0.5f - 32.f) / 30.f, dy = (y + 0.5f - 32.f) / 30.f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.f) continue;
            float hx = dx + 0.35f, hy = dy + 0.4f;
            float light = 0.55f + 0.45f * std::exp(-(hx * hx + hy * hy) * 4.f);
            // The distance to the rim in pixels, so only the outermost pixel fades and the edge
            // looks smooth.
            float edge = std::clamp((1.f - d) * 30.f, 0.f, 1.f);
            c.set(x, y, light, light, light, edge);
        }
    }
    Register("demo/ball.png", c);
}

void Glow() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float dx = (x + 0.5f - 16.f) / 16.f, dy = (y + 0.5f - 16.f) / 16.f;
            float a = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy));
            // Squaring makes the glow fall off faster: halfway out, alpha is 0.25.
            c.set(x, y, 1.f, 1.f, 1.f, a * a);
        }
    }
    Register("demo/glow.png", c);
}

void Button(const char* name, float r, float g, float b) {
    const int w = 180, h = 60, radius = 18;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The nearest point of the rectangle inset by the radius; the distance to it rounds
            // the corners. At x = 1, y = 30 it is 18 - 1 = 17, over 15, so that pixel belongs to
            // the white rim.
            int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
            float d = std::hypot(float(x - cx), float(y - cy));
            if (d > radius) continue;
            float shade = 1.f - 0.35f * float(y) / float(h);
            bool rim = d > radius - 3.f;
            c.set(x, y, rim ? 1.f : r * shade, rim ? 1.f : g * shade, rim ? 1.f : b * shade,
                  std::clamp(float(radius) - d, 0.f, 1.f));
        }
    }
    Register(name, c);
}

// Seven segments a..g, bit 0 = a (top) clockwise, g = middle.
void Digits() {
    static const uint8_t segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int W = kDemoDigitWidth, H = kDemoDigitHeight, t = 3;
    Canvas c(W * 11, H);
    auto bar = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) c.set(x, y, 1.f, 0.9f, 0.3f, 1.f);
    };
    for (int k = 0; k < 10; ++k) {
        // Three pixels stay free on both sides of a glyph: digit 2 spans x 43 to 57 in its cell 40
        // to 60.
        int ox = k * W + 3, w = W - 6, mid = H / 2;
        uint8_t s = segments[k];
        if (s & 0x01) bar(ox, 2, ox + w, 2 + t);
        if (s & 0x02) bar(ox + w - t, 2, ox + w, mid);
        if (s & 0x04) bar(ox + w - t, mid, ox + w, H - 2);
        if (s & 0x08) bar(ox, H - 2 - t, ox + w, H - 2);
        if (s & 0x10) bar(ox, mid, ox + t, H - 2);
        if (s & 0x20) bar(ox, 2, ox + t, mid);
        if (s & 0x40) bar(ox, mid - 1, ox + w, mid - 1 + t);
    }
    // The colon fills the eleventh cell, since ':' follows '9' in ASCII.
    int colon = 10 * W + W / 2 - 2;
    bar(colon, H / 3 - 2, colon + 4, H / 3 + 2);
    bar(colon, 2 * H / 3 - 2, colon + 4, 2 * H / 3 + 2);
    Register("demo/digits.png", c);
}

}  // namespace

void RegisterDemoArt() {
    // The ball stands for the whole set, as it is registered first.
    if (mc::TextureCache::instance().textureForKey("demo/ball.png")) return;
    Ball();
    Glow();
    Button("demo/button.png", 0.2f, 0.6f, 0.95f);
    Button("demo/button_down.png", 0.95f, 0.55f, 0.2f);
    Digits();
}
