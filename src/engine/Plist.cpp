#include "engine/Plist.h"

#include <cstdlib>
#include <string_view>

#include "engine/FileUtils.h"

namespace mc {

namespace {

const PlistValue kNone;
const int kMaxDepth = 64;

// One tag of the document: <name>, </name> or <name/>. The name points into the document.
struct Tag {
    std::string_view name;
    bool closing = false;
    bool empty = false;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool document(PlistValue& root) {
        Tag t;
        if (!nextTag(t)) return false;
        if (t.name == "plist" && !t.closing) {
            if (t.empty) return false;
            if (!value(root, 0)) return false;
            Tag end;
            return nextTag(end) && end.closing && end.name == "plist";
        }
        return valueFromTag(t, root, 0);  // a bare value without the plist wrapper
    }

private:
    // Skips text, declarations and comments up to the next element tag.
    bool nextTag(Tag& t) {
        const std::string_view s = s_;
        for (;;) {
            size_t lt = s.find('<', pos_);
            if (lt == std::string_view::npos) return false;
            if (s.compare(lt, 4, "<!--") == 0) {
                size_t e = s.find("-->", lt + 4);
                if (e == std::string_view::npos) return false;
                pos_ = e + 3;
                continue;
            }
            size_t gt = s.find('>', lt);
            if (gt == std::string_view::npos) return false;
            if (s[lt + 1] == '?' || s[lt + 1] == '!') {
                pos_ = gt + 1;
                continue;
            }
            size_t b = lt + 1, e = gt;  // the tag's body is [b, e)
            pos_ = gt + 1;
            t = Tag();
            if (b < e && s[b] == '/') {
                t.closing = true;
                ++b;
            }
            if (b < e && s[e - 1] == '/') {
                t.empty = true;
                --e;
            }
            size_t n = b;
            while (n < e && !isSpace(s[n])) ++n;
            t.name = s.substr(b, n - b);
            return !t.name.empty();
        }
    }

    // Text up to the closing tag of `name`, with the five standard entities decoded. The text
    // holds no '<', so the first '<' after it must start that closing tag.
    bool textUntilClose(std::string_view name, std::string& out) {
        const std::string_view s = s_;
        size_t e = s.find('<', pos_);
        if (e == std::string_view::npos || s.compare(e, 2, "</") != 0 || s.compare(e + 2, name.size(), name) != 0 ||
            s.compare(e + 2 + name.size(), 1, ">") != 0) {
            return false;
        }
        const std::string_view raw = s.substr(pos_, e - pos_);
        pos_ = e + name.size() + 3;
        out.clear();
        size_t i = 0;
        for (;;) {
            size_t amp = raw.find('&', i);
            if (amp == std::string_view::npos) {
                out.append(raw.data() + i, raw.size() - i);
                return true;
            }
            out.append(raw.data() + i, amp - i);
            static const std::string_view names[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
            static const char chars[] = {'&', '<', '>', '"', '\''};
            i = amp + 1;
            out += '&';
            for (int k = 0; k < 5; ++k) {
                if (raw.compare(amp, names[k].size(), names[k]) == 0) {
                    out.back() = chars[k];
                    i = amp + names[k].size();
                    break;
                }
            }
        }
    }

    bool value(PlistValue& v, int depth) {
        Tag t;
        return nextTag(t) && valueFromTag(t, v, depth);
    }

    bool valueFromTag(const Tag& t, PlistValue& v, int depth) {
        if (t.closing || depth > kMaxDepth) return false;
        v = PlistValue();
        if (t.name == "true" || t.name == "false") {
            v.kind = PlistValue::Boolean;
            v.flag = t.name == "true";
            v.number = v.flag ? 1.0 : 0.0;
            if (t.empty) return true;
            std::string ignored;
            return textUntilClose(t.name, ignored);
        }
        if (t.name == "dict") return t.empty ? (v.kind = PlistValue::Dict, true) : dict(v, depth);
        if (t.name == "array") return t.empty ? (v.kind = PlistValue::Array, true) : array(v, depth);
        const bool integer = t.name == "integer", real = t.name == "real";
        if (integer || real || t.name == "string" || t.name == "data" || t.name == "date") {
            if (!t.empty && !textUntilClose(t.name, v.text)) return false;
            if (integer || real) {
                v.kind = integer ? PlistValue::Integer : PlistValue::Real;
                char* end = nullptr;
                v.number = std::strtod(v.text.c_str(), &end);
                if (end == v.text.c_str()) return false;
            } else {
                v.kind = PlistValue::String;
            }
            return true;
        }
        return false;
    }

    bool dict(PlistValue& v, int depth) {
        v.kind = PlistValue::Dict;
        std::string key;
        for (;;) {
            Tag t;
            if (!nextTag(t)) return false;
            if (t.closing) return t.name == "dict";
            if (t.name != "key") return false;
            if (t.empty) {
                key.clear();
            } else if (!textUntilClose("key", key)) {
                return false;
            }
            // A repeated key keeps its last value, as valueFromTag starts the slot afresh.
            if (!value(v.dict[key], depth + 1)) return false;
        }
    }

    bool array(PlistValue& v, int depth) {
        v.kind = PlistValue::Array;
        for (;;) {
            Tag t;
            if (!nextTag(t)) return false;
            if (t.closing) return t.name == "array";
            v.array.emplace_back();
            if (!valueFromTag(t, v.array.back(), depth + 1)) return false;
        }
    }

    const std::string& s_;
    size_t pos_ = 0;
};

// Reads the numbers of "{a,b}" or "{{a,b},{c,d}}" in order, ignoring braces and spaces.
bool readNumbers(const std::string& s, float* out, int count) {
    int n = 0;
    const char* p = s.c_str();
    int depth = 0;
    while (*p) {
        char c = *p;
        if (c == '{') { ++depth; ++p; continue; }
        if (c == '}') { --depth; ++p; continue; }
        if (c == ',' || c == ' ' || c == '\t') { ++p; continue; }
        char* end = nullptr;
        double d = std::strtod(p, &end);
        if (end == p || n >= count) return false;
        out[n++] = float(d);
        p = end;
    }
    return n == count && depth == 0 && s.find('{') != std::string::npos;
}

}  // namespace

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (kind != Dict) return kNone;
    auto it = dict.find(key);
    return it == dict.end() ? kNone : it->second;
}

double PlistValue::asDouble(double fallback) const {
    switch (kind) {
    case Integer:
    case Real:
    case Boolean:
        return number;
    case String: {
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        return end == text.c_str() ? fallback : d;
    }
    default:
        return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    if (kind == Boolean) return flag;
    if (kind == String) return text == "true" || text == "YES" || asDouble(0.0) != 0.0;
    if (kind == Integer || kind == Real) return number != 0.0;
    return fallback;
}

bool parsePlist(const std::string& xml, PlistValue& root) {
    Reader r(xml);
    PlistValue v;
    if (!r.document(v)) {
        root = PlistValue();
        return false;
    }
    root = std::move(v);
    return true;
}

bool loadPlistFile(const std::string& name, PlistValue& root) {
    std::string data;
    if (!FileUtils::instance().getFileData(name, data)) {
        root = PlistValue();
        return false;
    }
    return parsePlist(data, root);
}

bool parsePlistPoint(const std::string& s, Vec2& out) {
    float n[2];
    if (!readNumbers(s, n, 2)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool parsePlistSize(const std::string& s, Size& out) {
    float n[2];
    if (!readNumbers(s, n, 2)) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool parsePlistRect(const std::string& s, Rect& out) {
    float n[4];
    if (!readNumbers(s, n, 4)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

}  // namespace mc
