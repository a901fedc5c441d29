#include "data/XmlRead.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/CGamePublic.h"
#include "common/Checked.h"
#include "engine/FileUtils.h"

namespace xmlread {

namespace {

// The game's files nest five or six levels; TinyXML parses nesting by recursion, so a hostile
// file of a few megabytes of "<a>" would overflow the stack. Refuse anything this deep.
const int kMaxDepth = 256;

// NULs after a parse copy: a UTF-8 lead byte claims at most 4 bytes (TinyXML's table, up to 6
// in old encodings), and the parser may look one byte further.
const size_t kParsePadding = 8;

size_t SkipPast(const std::string& text, size_t from, const char* end) {
    size_t at = text.find(end, from);
    return at == std::string::npos ? text.size() : at + strlen(end);
}

// The element nesting of text as TinyXML will see it, erring on the deep side; true when it
// stays within kMaxDepth. Tags are read as the parser reads them: comments, CDATA and
// declarations hold no elements, and a quote opens a string only as an attribute value.
bool NestingIsShallow(const std::string& text) {
    int depth = 0;
    const size_t n = text.size();
    size_t i = 0;
    const char* const data = text.data();
    while (i < n) {
        if (text[i] != '<') {
            // Text and attribute values are most of the bytes: jump over them in blocks.
            const void* lt = std::memchr(data + i, '<', n - i);
            if (!lt) break;
            i = size_t(static_cast<const char*>(lt) - data);
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            i = SkipPast(text, i + 4, "-->");
            continue;
        }
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(text, i + 9, "]]>");
            continue;
        }
        const bool closing = i + 1 < n && text[i + 1] == '/';
        const bool declaration = i + 1 < n && (text[i + 1] == '?' || text[i + 1] == '!');
        size_t j = i + 1;
        char lastSignificant = 0;
        for (; j < n; ++j) {
            const char c = text[j];
            if ((c == '"' || c == '\'') && lastSignificant == '=') {
                const void* close = std::memchr(data + j + 1, c, n - j - 1);
                if (!close) {
                    j = n;  // the string runs to the end of the text
                    break;
                }
                j = size_t(static_cast<const char*>(close) - data);
                lastSignificant = c;
                continue;
            }
            if (c == '>' || c == '<') break;  // '<': a new tag starts; the parser has failed on this one
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') lastSignificant = c;
        }
        const bool selfClosing = j < n && text[j] == '>' && text[j - 1] == '/';
        if (closing) {
            if (depth > 0) --depth;
        } else if (!declaration && !selfClosing) {
            if (++depth > kMaxDepth) return false;
        }
        i = (j < n && text[j] == '>') ? j + 1 : j;
    }
    return true;
}

}  // namespace

bool Open(const char* name, XmlFile& file) {
    std::string bytes;
    if (!mc::FileUtils::instance().getFileData(name, bytes) || bytes.empty()) return false;
    if (!NestingIsShallow(bytes)) return false;
    // TinyXML steps over a whole UTF-8 sequence from its lead byte, so a file that ends inside
    // one would be read past a single terminator: the copy ends in more NULs than any step. An
    // embedded NUL ends the text. Tab size 0 turns off row and column tracking, a seventh of the
    // parse time.
    bytes.append(kParsePadding, '\0');
    file.root = nullptr;
    file.doc = std::make_unique<TiXmlDocument>();
    file.doc->SetTabSize(0);
    file.doc->Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (file.doc->Error()) return false;
    file.root = file.doc->RootElement();
    return file.root != nullptr;
}

int ToInt(const char* text) {
    if (!text) return 0;
    // strtol's rules in the "C" locale, by hand: the path point lists make this the hottest
    // conversion of the start-up.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) break;  // clamped below; the rest cannot matter
    }
    if (negative) v = -v;
    return Saturate(v);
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

namespace {

// Walks a '|'-separated list of ','-separated integers without building strings; the rules
// are those of CGamePublic::SplitString at both levels (an empty piece between separators
// counts, an empty last piece does not). onItem gets each item's values and their count;
// items with more than kMaxFields fields report kMaxFields + 1 and no values.
const size_t kMaxFields = 8;

template <class OnItem>
void ScanItems(const char* text, char itemSep, OnItem&& onItem) {
    int values[kMaxFields];
    const char* p = text;
    while (*p) {
        // One item: from p to the next itemSep or the end.
        size_t count = 0;
        const char* field = p;
        for (;;) {
            const char* q = field;
            while (*q && *q != ',' && *q != itemSep) ++q;
            const bool lastOfItem = *q != ',';
            // A field ended by ',' always counts; the last one only when it is not empty.
            if (!lastOfItem || q != field) {
                if (count < kMaxFields) values[count] = ToInt(field);
                ++count;
            }
            if (lastOfItem) {
                p = q;
                break;
            }
            field = q + 1;
        }
        if (!onItem(values, count > kMaxFields ? kMaxFields + 1 : count)) return;
        if (*p == itemSep) {
            ++p;
            // A separator at the very end adds no item.
            if (!*p) return;
        }
    }
}

}  // namespace

void SplitIntList(const char* text, std::vector<int>& out) {
    out.clear();
    if (!text) return;
    std::vector<std::string> pieces;
    CGamePublic::SplitString(text, pieces, ',');
    out.reserve(pieces.size());
    for (const std::string& piece : pieces) out.push_back(ToInt(piece.c_str()));
}

void SplitIntList(const std::string& text, std::vector<int>& out) { SplitIntList(text.c_str(), out); }

bool SplitFixedItems(const std::string& text, size_t fields, std::vector<std::vector<int>>& out) {
    out.clear();
    bool ok = true;
    ScanItems(text.c_str(), '|', [&](const int* values, size_t count) {
        if (count != fields) return ok = false;
        out.emplace_back(values, values + count);
        return true;
    });
    return ok;
}

bool SplitPoints(const char* text, std::vector<PointDes>& out) {
    out.clear();
    if (!text) return true;
    bool ok = true;
    ScanItems(text, '|', [&](const int* values, size_t count) {
        if (count != 2) return ok = false;
        PointDes p;
        p.x = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(values[0])));
        p.y = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(values[1])));
        out.push_back(p);
        return true;
    });
    return ok;
}

bool SplitPoints(const std::string& text, std::vector<PointDes>& out) { return SplitPoints(text.c_str(), out); }

}  // namespace xmlread
