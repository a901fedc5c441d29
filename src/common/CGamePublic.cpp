/*
 * Splits lists and writes numbers as text into buffers the caller owns. The colon forms share two
 * helpers that pass the current length along, each adding its piece where the last one ended and
 * stopping at the buffer's size.
 */
#include "common/CGamePublic.h"

#include <cstdio>
#include <cstring>

void CGamePublic::SplitString(const std::string& text, std::vector<std::string>& out, char separator) {
    out.clear();
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) break;
        out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    // With ',' the text "a,,b," gives "a", "" and "b", and an empty text gives no pieces.
    if (start < text.size()) out.push_back(text.substr(start));
}

char* CGamePublic::itoa(int value, char* out, int base) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (base < 2 || base > 36) {
        out[0] = '\0';
        return out;
    }
    // Work on the magnitude as unsigned so INT_MIN has one.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Base 2 needs the most digits, 32 for a 32-bit value; out needs room for the sign and the
    // terminator as well.
    char reversed[34];
    int n = 0;
    // The body runs once even for 0, which gives "0". Digits come out lowest first, so they are
    // copied backwards: -26 in base 16 is stored as "A1" and written as "-1A".
    do {
        reversed[n++] = kDigits[magnitude % static_cast<unsigned>(base)];
        magnitude /= static_cast<unsigned>(base);
    } while (magnitude != 0);
    int k = 0;
    if (value < 0) out[k++] = '-';
    while (n > 0) out[k++] = reversed[--n];
    out[k] = '\0';
    return out;
}

void CGamePublic::GenerateSymbools(char* buf, size_t size, int n) {
    if (!buf || size == 0) return;
    memset(buf, 0, size);
    // Digits that do not fit are cut but the end is still terminated: 1234 in 3 bytes gives "12".
    snprintf(buf, size, "%d", n);
}

namespace {

// Appends the text of one value without a terminator; returns the new length.
size_t AppendValue(char* buf, size_t size, size_t len, int v, int pad) {
    char piece[16];
    snprintf(piece, sizeof piece, (pad == 1 && v >= 0 && v <= 9) ? "0%d" : "%d", v);
    // Stops at the buffer's end, so a long value is cut there.
    for (const char* p = piece; *p && len < size; ++p) buf[len++] = *p;
    return len;
}

size_t AppendColon(char* buf, size_t size, size_t len) {
    if (len < size) buf[len++] = ':';
    return len;
}

}  // namespace

void CGamePublic::GenerateSymbools(char* buf, size_t size, int a, int b, int pad) {
    if (!buf) return;
    // Values 7 and 5 with pad 1 give "07:05"; a negative value is never padded.
    size_t len = AppendValue(buf, size, 0, a, pad);
    len = AppendColon(buf, size, len);
    AppendValue(buf, size, len, b, pad);
}

void CGamePublic::GenerateSymbools1(char* buf, size_t size, int a, int b, int c, int pad) {
    if (!buf) return;
    size_t len = AppendValue(buf, size, 0, a, pad);
    len = AppendColon(buf, size, len);
    len = AppendValue(buf, size, len, b, pad);
    len = AppendColon(buf, size, len);
    AppendValue(buf, size, len, c, pad);
}
