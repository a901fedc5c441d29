/*
 * Turns the text of an XML property list into a tree of PlistValue nodes in one forward pass, and
 * reads brace-wrapped numbers such as "{10,20}" from strings. A Reader holds one position in the
 * document; nextTag moves it past a tag and textUntilClose past a scalar's text and closing tag,
 * so their calls must follow the document's order. valueFromTag fills a node from its opening tag,
 * and dict and array recurse through it for their children. A failure at any depth passes back up
 * as false, and parsePlist then leaves the root empty instead of half filled.
 */
#include "engine/Plist.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/FileUtils.h"

namespace mc {

namespace {

// Lookups that find nothing return a reference to this one value, so a chain such as
// root["a"]["b"] needs no check in between.
const PlistValue kNone;
// The root is depth 0 and each nested container adds one, so a value at depth 65 fails the parse.
// The limit bounds the stack, since every level is a recursive call.
const int kMaxDepth = 64;

// The element names a property list uses; anything else is Other.
enum class Name { Other, Plist, Dict, Array, Key, String, Integer, Real, True, False, Data, Date };

// Compares four bytes without looking at the length, so n must hold at least four.
bool is(std::string_view n, const char (&word)[5]) { return std::memcmp(n.data(), word, 4) == 0; }

// Switching on the length first keeps memcmp inside the name, which has no terminator, and leaves
// at most five words to compare.
Name classify(std::string_view n) {
    switch (n.size()) {
    case 3: return std::memcmp(n.data(), "key", 3) == 0 ? Name::Key : Name::Other;
    case 4:
        if (is(n, "dict")) return Name::Dict;
        if (is(n, "real")) return Name::Real;
        if (is(n, "true")) return Name::True;
        if (is(n, "data")) return Name::Data;
        if (is(n, "date")) return Name::Date;
        return Name::Other;
    case 5:
        if (std::memcmp(n.data(), "plist", 5) == 0) return Name::Plist;
        if (std::memcmp(n.data(), "array", 5) == 0) return Name::Array;
        if (std::memcmp(n.data(), "false", 5) == 0) return Name::False;
        return Name::Other;
    case 6: return std::memcmp(n.data(), "string", 6) == 0 ? Name::String : Name::Other;
    case 7: return std::memcmp(n.data(), "integer", 7) == 0 ? Name::Integer : Name::Other;
    default: return Name::Other;
    }
}

// One tag of the document: <name>, </name> or <name/>. The name points into the document.
struct Tag {
    std::string_view name;
    Name kind = Name::Other;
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
        if (t.kind == Name::Plist && !t.closing) {
            if (t.empty) return false;
            if (!value(root, 0)) return false;
            Tag end;
            // Requiring the closing plist tag makes a file cut off after its root value fail.
            // Whatever follows that tag is not read.
            return nextTag(end) && end.closing && end.kind == Name::Plist;
        }
        return valueFromTag(t, root, 0);  // a bare value without the plist wrapper
    }

private:
    // Skips text, declarations and comments up to the next element tag.
    bool nextTag(Tag& t) {
        const char* const base = s_.data();
        const size_t size = s_.size();
        for (;;) {
            size_t lt = pos_;
            while (lt < size && base[lt] != '<') ++lt;  // gaps between tags are short
            if (lt == size) return false;
            // A comment may contain '>', so it is skipped up to "-->" and not to the first '>' as
            // declarations are.
            if (size - lt >= 4 && std::memcmp(base + lt, "<!--", 4) == 0) {
                size_t e = s_.find("-->", lt + 4);
                if (e == std::string::npos) return false;
                pos_ = e + 3;
                continue;
            }
            size_t gt = lt + 1;
            while (gt < size && base[gt] != '>') ++gt;
            if (gt == size) return false;
            if (base[lt + 1] == '?' || base[lt + 1] == '!') {
                pos_ = gt + 1;
                continue;
            }
            size_t b = lt + 1, e = gt;  // the tag's body is [b, e)
            pos_ = gt + 1;
            t = Tag();
            if (b < e && base[b] == '/') {
                t.closing = true;
                ++b;
            }
            if (b < e && base[e - 1] == '/') {
                t.empty = true;
                --e;
            }
            // The name ends at white space, so attributes are ignored: a body of plist
            // version="1.0" gives plist.
            size_t n = b;
            while (n < e && !isSpace(base[n])) ++n;
            t.name = std::string_view(base + b, n - b);
            t.kind = classify(t.name);
            return !t.name.empty();
        }
    }

    // Text up to the closing tag of `name`, with the five standard entities decoded. The text
    // holds no '<', so the first '<' after it must start that closing tag.
    bool textUntilClose(std::string_view name, std::string& out) {
        const char* const base = s_.data();
        const size_t size = s_.size();
        size_t e = pos_;
        while (e < size && base[e] != '<') ++e;
        // Two characters before the name and one after it make name.size() + 3, nine for string.
        // This test comes first so that the reads after it stay inside the document; it also
        // catches text that runs to the end.
        if (size - e < name.size() + 3 || base[e + 1] != '/' || std::memcmp(base + e + 2, name.data(), name.size()) != 0 ||
            base[e + 2 + name.size()] != '>') {
            return false;
        }
        const std::string_view raw(base + pos_, e - pos_);
        pos_ = e + name.size() + 3;
        size_t i = 0;
        size_t amp = raw.find('&');
        if (amp == std::string_view::npos) {
            out.assign(raw.data(), raw.size());
            return true;
        }
        out.clear();
        // Traced on "a&lt;b": amp is 1, so "a" is copied; '&' is added and then replaced by '<'; i
        // becomes 5 and the tail "b" completes "a<b".
        for (;;) {
            out.append(raw.data() + i, amp - i);
            static const std::string_view names[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
            static const char chars[] = {'&', '<', '>', '"', '\''};
            i = amp + 1;
            // Stays a plain ampersand when no name below matches, so an unknown or numeric entity
            // is copied through as written.
            out += '&';
            for (int k = 0; k < 5; ++k) {
                if (raw.compare(amp, names[k].size(), names[k]) == 0) {
                    out.back() = chars[k];
                    // Going on after the whole entity keeps decoded text from being decoded again:
                    // "&amp;lt;" gives "&lt;".
                    i = amp + names[k].size();
                    break;
                }
            }
            amp = raw.find('&', i);
            if (amp == std::string_view::npos) {
                out.append(raw.data() + i, raw.size() - i);
                return true;
            }
        }
    }

    bool value(PlistValue& v, int depth) {
        Tag t;
        return nextTag(t) && valueFromTag(t, v, depth);
    }

    // Fills v, which is fresh (kind None, nothing held).
    bool valueFromTag(const Tag& t, PlistValue& v, int depth) {
        // A closing tag here means a value was due and none came, as after the last key of a dict.
        if (t.closing || depth > kMaxDepth) return false;
        switch (t.kind) {
        case Name::True:
        case Name::False: {
            v.kind = PlistValue::Boolean;
            v.flag = t.kind == Name::True;
            // asDouble returns number for booleans too, so it has to mirror flag.
            v.number = v.flag ? 1.0 : 0.0;
            if (t.empty) return true;
            std::string ignored;
            return textUntilClose(t.name, ignored);
        }
        // The comma expression sets the kind and yields true. An empty element has no closing tag
        // of its own, so entering dict() or array() would consume the parent's tags.
        case Name::Dict: return t.empty ? (v.kind = PlistValue::Dict, true) : dict(v, depth);
        case Name::Array: return t.empty ? (v.kind = PlistValue::Array, true) : array(v, depth);
        case Name::Integer:
        case Name::Real: {
            if (!t.empty && !textUntilClose(t.name, v.text)) return false;
            v.kind = t.kind == Name::Integer ? PlistValue::Integer : PlistValue::Real;
            char* end = nullptr;
            v.number = std::strtod(v.text.c_str(), &end);
            // Fails when the text does not start with a number, an empty element included;
            // characters after the number are ignored.
            return end != v.text.c_str();
        }
        case Name::String:
        case Name::Data:
        case Name::Date:
            // Data and dates become plain strings; beyond the entities nothing in them is decoded.
            if (!t.empty && !textUntilClose(t.name, v.text)) return false;
            v.kind = PlistValue::String;
            return true;
        default: return false;
        }
    }

    bool dict(PlistValue& v, int depth) {
        v.kind = PlistValue::Dict;
        std::string key;
        for (;;) {
            Tag t;
            if (!nextTag(t)) return false;
            if (t.closing) return t.kind == Name::Dict;
            if (t.kind != Name::Key) return false;
            // An empty key element names the empty string. Without the clear, key would still hold
            // the previous entry's name.
            if (t.empty) {
                key.clear();
            } else if (!textUntilClose("key", key)) {
                return false;
            }
            // Written files list their keys in order, so most keys go at the end at once.
            auto& d = v.dict;
            std::map<std::string, PlistValue>::iterator slot;
            // A key strictly greater than the last cannot be a duplicate. With "a" and "c" held,
            // "d" goes straight to the end, while "b" or a second "c" takes the search below.
            if (d.empty() || d.rbegin()->first < key) {
                slot = d.emplace_hint(d.end(), key, PlistValue());
            } else {
                bool added = false;
                std::tie(slot, added) = d.try_emplace(key);
                // valueFromTag needs a fresh value: without this reset, a second array under the
                // same key would add its items to the first one's.
                if (!added) slot->second = PlistValue();  // a repeated key keeps its last value
            }
            if (!value(slot->second, depth + 1)) return false;
        }
    }

    bool array(PlistValue& v, int depth) {
        v.kind = PlistValue::Array;
        for (;;) {
            Tag t;
            if (!nextTag(t)) return false;
            if (t.closing) return t.kind == Name::Array;
            // The item is built in place. Parsing it grows only its own containers, so the
            // reference from back() stays valid.
            v.array.emplace_back();
            if (!valueFromTag(t, v.array.back(), depth + 1)) return false;
        }
    }

    // Held by reference, so the string must outlive the Reader and stay unchanged; tag names and
    // raw text are views into it.
    const std::string& s_;
    size_t pos_ = 0;
};

// A plain decimal integer at p (atlases write little else): its value and end, exactly as
// strtod reads it; false when the text needs strtod (fractions, exponents, hex, long numbers).
bool readInteger(const char* p, double& value, const char*& end) {
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    long long n = 0;
    int digits = 0;
    while (*q >= '0' && *q <= '9') {
        n = n * 10 + (*q - '0');
        ++q;
        // Leading zeros count too. The sixteenth digit hands over to strtod, long before n could
        // overflow.
        if (++digits > 15) return false;  // beyond 15 digits a double need not hold it exactly
    }
    // Without these tests "1.5" would stop at 1 and "0x10" at 0.
    if (digits == 0 || *q == '.' || *q == 'e' || *q == 'E' || *q == 'x' || *q == 'X') return false;
    // Negating the double and not the integer turns "-0" into -0.0, as strtod does.
    value = negative ? -double(n) : double(n);
    end = q;
    return true;
}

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
        double d = 0.0;
        const char* end = nullptr;
        if (!readInteger(p, d, end)) {
            char* e = nullptr;
            d = std::strtod(p, &e);
            end = e;
        }
        // strtod leaves end at p when it finds no number, and going on would loop for ever. The
        // count test keeps writes inside out.
        if (end == p || n >= count) return false;
        out[n++] = float(d);
        p = end;
    }
    // For "{{1,2},{3,4}}" depth rises to 2 and returns to 0 with n at 4. Failure can leave out
    // partly written, so callers pass a local array and copy it only on success.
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
        // As a string, "12px" gives 12 and "abc" gives the fallback.
        return end == text.c_str() ? fallback : d;
    }
    default:
        return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    if (kind == Boolean) return flag;
    // The words are case-sensitive. Other text is judged by its leading number, so "1" is true,
    // and "no" is false whatever the fallback.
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
        // An unreadable file leaves root just as a failed parse does, so no earlier contents
        // remain.
        root = PlistValue();
        return false;
    }
    return parsePlist(data, root);
}

bool parsePlistPoint(const std::string& s, Vec2& out) {
    float n[2];
    // On failure out is untouched and a default set by the caller survives; the size and rect
    // readers below behave alike.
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
