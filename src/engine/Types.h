/*
 * Gives the engine small copyable structs for geometry, colour and blending, defined inline with
 * usable defaults: zero points and sizes, opaque white, premultiplied blending and the identity
 * transform. Rect is built from a Vec2 and a Size, and Affine maps Vec2 points and combines with
 * other transforms. Constructors store what they are given without checking or clamping, and
 * equality compares floats exactly.
 */
#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles, colours, blend factors.
#include <cmath>
#include <cstdint>

namespace mc {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: (3, 4) gives 25, to be tested against a squared
    // radius.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// The origin is the corner with the smallest x and y, so sizes must not be negative: with a
// negative width maxX falls below minX and no point is contained.
struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // All four edges count as inside: Rect(10, 20, 30, 40) contains (40, 60).
    bool containsPoint(const Vec2& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // True unless a gap separates the two on some axis, so rectangles that merely share an edge
    // intersect: x spans 0 to 10 and 10 to 15 meet.
    bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    Color4F() = default;
    Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
};

// Blend factors with the values of the usual graphics-library constants, because particle
// plists store them as those numbers (770 = source alpha, 771 = one minus source alpha).
enum BlendFactor : int {
    BF_ZERO = 0,
    BF_ONE = 1,
    // 0x0300 is 768, so the factors from here on run from 768 to 775.
    BF_SRC_COLOR = 0x0300,
    BF_ONE_MINUS_SRC_COLOR = 0x0301,
    BF_SRC_ALPHA = 0x0302,
    BF_ONE_MINUS_SRC_ALPHA = 0x0303,
    BF_DST_ALPHA = 0x0304,
    BF_ONE_MINUS_DST_ALPHA = 0x0305,
    BF_DST_COLOR = 0x0306,
    BF_ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    // Plain ints, so that a number read from a plist can be stored without a cast to the enum.
    int src = BF_ONE;
    int dst = BF_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static BlendFunc alphaPremultiplied() { return {BF_ONE, BF_ONE_MINUS_SRC_ALPHA}; }
    static BlendFunc alphaNonPremultiplied() { return {BF_SRC_ALPHA, BF_ONE_MINUS_SRC_ALPHA}; }
    static BlendFunc additive() { return {BF_SRC_ALPHA, BF_ONE}; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // concat and inverse fill this struct by position, so the order of the members must stay a, b,
    // c, d, tx, ty.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: apply o first, then this.
    Affine concat(const Affine& o) const {
        // Order matters: a shift by 10 in x concatenated with a scale by 2 sends x = 1 to 12, the
        // other way round to 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the caller gets the identity, with
        // nothing to tell it apart from a real result.
        if (det == 0.f) return {};
        float id = 1.f / det;
        // The translation is the old one sent through the inverted matrix and negated. For scale 2
        // and tx 10, det is 4, a becomes 0.5 and tx becomes -5, so 12 goes back to 1.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace mc
