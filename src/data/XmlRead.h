#pragma once
// The value conversions every data loader shares. Each Read... returns false when the
// attribute (or child element) it needs is absent, which fails the loader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "data/SceneInfo.h"

namespace xmlread {

// A parsed data file. Owns the document so element pointers stay valid while it lives (also
// when the file is moved: the document stays where it was parsed).
struct XmlFile {
    std::unique_ptr<TiXmlDocument> doc;
    const TiXmlElement* root = nullptr;
};

// Reads name through the resource search path and parses it. False when the file is absent,
// empty, malformed, or nested deeper than any data file of the game can be.
bool Open(const char* name, XmlFile& file);

// atoi-like: optional sign and digits; anything else ends the number; clamped to 32 bits.
int ToInt(const char* text);
// strtod narrowed to a float (out-of-range values become infinities, not undefined behaviour).
float ToFloat(const char* text);
// A real truncated toward zero and stored in 16 bits (non-finite values become 0).
int16_t RealToShort(const char* text);

bool ReadInt(const TiXmlElement* e, const char* attr, int& out);
bool ReadShort(const TiXmlElement* e, const char* attr, int16_t& out);
bool ReadRealShort(const TiXmlElement* e, const char* attr, int16_t& out);
bool ReadFloat(const TiXmlElement* e, const char* attr, float& out);
bool ReadBool(const TiXmlElement* e, const char* attr, bool& out);
// Copies at most min(size - 1, maxChars) characters and terminates.
bool ReadText(const TiXmlElement* e, const char* attr, char* out, size_t size, size_t maxChars = SIZE_MAX);
template <size_t N>
bool ReadText(const TiXmlElement* e, const char* attr, char (&out)[N]) {
    return ReadText(e, attr, out, N);
}
bool ReadString(const TiXmlElement* e, const char* attr, std::string& out);
// The attribute's text as the document holds it; null when absent.
inline const char* Raw(const TiXmlElement* e, const char* attr) { return e ? e->Attribute(attr) : nullptr; }

// The same from the "value" attribute of a required child element.
const TiXmlElement* Child(const TiXmlElement* e, const char* name);
bool ChildInt(const TiXmlElement* e, const char* child, int& out);
bool ChildFloat(const TiXmlElement* e, const char* child, float& out);
template <size_t N>
bool ChildText(const TiXmlElement* e, const char* child, char (&out)[N]) {
    const TiXmlElement* c = Child(e, child);
    return c && ReadText(c, "value", out, N);
}

// A ','-separated list of integers; an empty field reads as 0.
void SplitIntList(const char* text, std::vector<int>& out);
void SplitIntList(const std::string& text, std::vector<int>& out);
// A '|'-separated list of items of exactly `fields` ','-separated integers. False when an
// item has another count.
bool SplitFixedItems(const std::string& text, size_t fields, std::vector<std::vector<int>>& out);
// A '|'-separated list of "x,y" points.
bool SplitPoints(const char* text, std::vector<PointDes>& out);
bool SplitPoints(const std::string& text, std::vector<PointDes>& out);

}  // namespace xmlread
