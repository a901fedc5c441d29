#pragma once
// Defined conversions for values that come from outside the program (data files, assets, the
// store, the command line). A real or a wide integer becomes a narrower integer by saturating
// at the target's bounds; NaN becomes 0. Nothing here is undefined for any input.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace mc {

// v saturated into Int: NaN gives 0, values beyond the range give the nearest bound.
template <class Int>
Int saturate(double v) {
    static_assert(std::is_integral<Int>::value, "saturate converts to integer types");
    if (std::isnan(v)) return 0;
    // The bounds as doubles: the upper one is rounded up to a power of two for 64-bit types, so
    // the comparison is >= to stay below it.
    const double lo = static_cast<double>(std::numeric_limits<Int>::min());
    const double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// v saturated into Int from a wider integer.
template <class Int>
Int saturate(long long v) {
    static_assert(std::is_integral<Int>::value, "saturate converts to integer types");
    using Lim = std::numeric_limits<Int>;
    if (std::is_signed<Int>::value || v >= 0) {
        if (static_cast<long double>(v) < static_cast<long double>(Lim::min())) return Lim::min();
        if (static_cast<long double>(v) > static_cast<long double>(Lim::max())) return Lim::max();
        return static_cast<Int>(v);
    }
    return 0;
}

// Integer saturate overloads for the common argument types, so saturate<int>(someInt64) does
// not go through double.
template <class Int>
Int saturate(int v) {
    return saturate<Int>(static_cast<long long>(v));
}
template <class Int>
Int saturate(long v) {
    return saturate<Int>(static_cast<long long>(v));
}

// v clamped into [lo, hi]; NaN gives lo.
inline double clampReal(double v, double lo, double hi) {
    if (std::isnan(v)) return lo;
    return v < lo ? lo : v > hi ? hi : v;
}

// v when it is finite, else fallback.
inline float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// a + b and a * b on 32-bit ints, saturating instead of wrapping.
inline int addSaturated(int a, int b) { return saturate<int>(static_cast<long long>(a) + b); }
inline int mulSaturated(int a, int b) { return saturate<int>(static_cast<long long>(a) * b); }

// Whole decimal text as a 64-bit integer: optional sign, digits, nothing else. False for an
// empty text, junk, or a value beyond 64 bits.
inline bool parseWholeInt64(const char* text, long long& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno == ERANGE || end == text || *end != '\0') return false;
    out = v;
    return true;
}

// Whole decimal text as a finite real ("nan", "inf" and overflow refused).
inline bool parseWholeReal(const char* text, double& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno == ERANGE || end == text || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace mc
