#pragma once
// A small reader of XML property lists (atlases, particle emitters) into a value tree.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Checked.h"
#include "engine/Types.h"

namespace mc {

struct PlistValue {
    enum Kind { None, String, Integer, Real, Boolean, Dict, Array };
    Kind kind = None;
    std::string text;  // string payload (also the source text of numbers)
    double number = 0.0;
    bool flag = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    bool isDict() const { return kind == Dict; }
    // Lookup in a dict; a missing key (or a non-dict) gives a shared None value.
    const PlistValue& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return kind == Dict && dict.count(key) != 0; }
    // Conversions that accept any scalar kind ("12" as a string reads as 12).
    double asDouble(double fallback = 0.0) const;
    // Finite reals only: "nan", "inf" and values past the float range read as fallback.
    float asFloat(float fallback = 0.f) const {
        const double v = asDouble(fallback);
        return std::isfinite(v) && std::fabs(v) <= 3.4e38 ? float(v) : fallback;
    }
    // Saturating: a count of 1e300 reads as INT_MAX, NaN as 0.
    int asInt(int fallback = 0) const { return saturate<int>(asDouble(fallback)); }
    bool asBool(bool fallback = false) const;
    const std::string& asString() const { return text; }
};

// Parses a whole document; false (root left None) when it is not a well-formed property list.
bool parsePlist(const std::string& xml, PlistValue& root);
// Reads a resource through FileUtils and parses it.
bool loadPlistFile(const std::string& name, PlistValue& root);

// "{x,y}" and "{{x,y},{w,h}}"; false when the text does not have that shape.
bool parsePlistPoint(const std::string& s, Vec2& out);
bool parsePlistSize(const std::string& s, Size& out);
bool parsePlistRect(const std::string& s, Rect& out);

}  // namespace mc
