#include "data/XmlRead.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/CGamePublic.h"
#include "engine/FileUtils.h"

namespace xmlread {

namespace {

// The game's files nest five or six levels; TinyXML parses nesting by recursion, so a hostile
// file of a few megabytes of "<a>" would overflow the stack. Refuse anything this deep.
const int kMaxDepth = 256;

// Estimates the element nesting of text, erring on the deep side; true when it stays shallow.
bool NestingIsShallow(const std::string& text) {
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        if (text[i] == '<') {
            char c = text[i + 1];
            if (c == '/') {
                if (depth > 0) --depth;
            } else if (c != '?' && c != '!') {
                if (++depth > kMaxDepth) return false;
            }
        } else if (text[i] == '/' && text[i + 1] == '>') {
            if (depth > 0) --depth;
        }
    }
    return true;
}

}  // namespace

bool Open(const char* name, XmlFile& file) {
    std::string bytes;
    if (!mc::FileUtils::instance().getFileData(name, bytes) || bytes.empty()) return false;
    if (!NestingIsShallow(bytes)) return false;
    // std::string keeps a terminator after its bytes, as Parse needs; an embedded NUL ends the text.
    file.doc.Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (file.doc.Error()) return false;
    file.root = file.doc.RootElement();
    return file.root != nullptr;
}

int ToInt(const char* text) {
    if (!text) return 0;
    errno = 0;
    long v = strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float ToFloat(const char* text) {
    if (!text) return 0.f;
    double d = strtod(text, nullptr);
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

int16_t RealToShort(const char* text) {
    double d = text ? strtod(text, nullptr) : 0.0;
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    if (d > INT_MAX) d = INT_MAX;
    if (d < INT_MIN) d = INT_MIN;
    // Stored in 16 bits as a short assignment would: the low 16 bits of the integer.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(d))));
}

bool ReadInt(const TiXmlElement* e, const char* attr, int& out) {
    const char* v = e ? e->Attribute(attr) : nullptr;
    if (!v) return false;
    out = ToInt(v);
    return true;
}

bool ReadShort(const TiXmlElement* e, const char* attr, int16_t& out) {
    int v = 0;
    if (!ReadInt(e, attr, v)) return false;
    out = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
    return true;
}

bool ReadRealShort(const TiXmlElement* e, const char* attr, int16_t& out) {
    const char* v = e ? e->Attribute(attr) : nullptr;
    if (!v) return false;
    out = RealToShort(v);
    return true;
}

bool ReadFloat(const TiXmlElement* e, const char* attr, float& out) {
    const char* v = e ? e->Attribute(attr) : nullptr;
    if (!v) return false;
    out = ToFloat(v);
    return true;
}

bool ReadBool(const TiXmlElement* e, const char* attr, bool& out) {
    int v = 0;
    if (!ReadInt(e, attr, v)) return false;
    out = v != 0;
    return true;
}

bool ReadText(const TiXmlElement* e, const char* attr, char* out, size_t size, size_t maxChars) {
    const char* v = e ? e->Attribute(attr) : nullptr;
    if (!v || size == 0) return false;
    size_t limit = size - 1 < maxChars ? size - 1 : maxChars;
    size_t len = strnlen(v, limit);
    memcpy(out, v, len);
    memset(out + len, 0, size - len);
    return true;
}

bool ReadString(const TiXmlElement* e, const char* attr, std::string& out) {
    const char* v = e ? e->Attribute(attr) : nullptr;
    if (!v) return false;
    out = v;
    return true;
}

const TiXmlElement* Child(const TiXmlElement* e, const char* name) {
    return e ? e->FirstChildElement(name) : nullptr;
}

bool ChildInt(const TiXmlElement* e, const char* child, int& out) {
    return ReadInt(Child(e, child), "value", out);
}

bool ChildFloat(const TiXmlElement* e, const char* child, float& out) {
    return ReadFloat(Child(e, child), "value", out);
}

void SplitIntList(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::vector<std::string> pieces;
    CGamePublic::SplitString(text, pieces, ',');
    out.reserve(pieces.size());
    for (const std::string& p : pieces) out.push_back(ToInt(p.c_str()));
}

bool SplitFixedItems(const std::string& text, size_t fields, std::vector<std::vector<int>>& out) {
    out.clear();
    std::vector<std::string> items;
    std::vector<std::string> parts;
    CGamePublic::SplitString(text, items, '|');
    for (const std::string& item : items) {
        CGamePublic::SplitString(item, parts, ',');
        if (parts.size() != fields) return false;
        std::vector<int> values;
        values.reserve(fields);
        for (const std::string& p : parts) values.push_back(ToInt(p.c_str()));
        out.push_back(std::move(values));
    }
    return true;
}

bool SplitPoints(const std::string& text, std::vector<PointDes>& out) {
    out.clear();
    std::vector<std::vector<int>> items;
    if (!SplitFixedItems(text, 2, items)) return false;
    out.reserve(items.size());
    for (const auto& it : items) {
        PointDes p;
        p.x = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(it[0])));
        p.y = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(it[1])));
        out.push_back(p);
    }
    return true;
}

}  // namespace xmlread
