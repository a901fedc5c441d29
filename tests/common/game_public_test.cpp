// List splitting and the digit strings of the picture-font labels.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "common/CGamePublic.h"

namespace {

// Checks how CGamePublic splits lists and turns numbers into text, mostly with tables that pair an
// input with its exact result. The number writers fill a char array owned by the caller, and the
// GenerateSymbools family also gets its size.
TEST(SplitString, Pieces) {
    struct Case {
        const char* text;
        char sep;
        std::vector<std::string> pieces;
    };
    // A separator closes a piece, and text after the last one counts only if it is not empty:
    // "1,2," gives two pieces, "," gives one empty piece.
    const Case cases[] = {
        {"1,,2", ',', {"1", "", "2"}},
        {"1,2,", ',', {"1", "2"}},
        {"", ',', {}},
        {"a|b", '|', {"a", "b"}},
        {"|a", '|', {"", "a"}},
        {",", ',', {""}},
        {"abc", ',', {"abc"}},
        {"a||", '|', {"a", ""}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone afterwards: the vector is replaced, not appended to.
        std::vector<std::string> out = {"left over"};
        CGamePublic::SplitString(c.text, out, c.sep);
        EXPECT_EQ(out, c.pieces) << '"' << c.text << '"';
    }
}

TEST(Itoa, Bases) {
    struct Case {
        int value, base;
        const char* text;
    };
    // INT_MIN has no positive counterpart in an int, so negating it before taking digits would
    // overflow.
    const Case cases[] = {{0, 10, "0"},          {-255, 16, "-FF"},       {255, 2, "11111111"},
                          {35, 36, "Z"},         {123456, 10, "123456"},  {INT_MAX, 16, "7FFFFFFF"},
                          {INT_MIN, 10, "-2147483648"}};
    for (const Case& c : cases) {
        char buf[40];
        EXPECT_STREQ(CGamePublic::itoa(c.value, buf, c.base), c.text);
    }
}

TEST(GenerateSymbools, OneValue) {
    char buf[16];
    memset(buf, 'x', sizeof buf);
    CGamePublic::GenerateSymbools(buf, sizeof buf, 4096);
    EXPECT_STREQ(buf, "4096");
    EXPECT_EQ(buf[15], '\0');  // the whole buffer is cleared
}

TEST(GenerateSymbools, TwoAndThreeValues) {
    struct Case {
        int a, b, c, pad;
        bool three;
        const char* text;
    };
    // Pad 1 fills a number to two digits, so 5 becomes 05 while 120 stays whole; c is unused in
    // the two-value rows.
    const Case cases[] = {
        {120, 5, 0, 1, false, "120:05"}, {120, 5, 0, 0, false, "120:5"},  {5, 7, 0, 1, false, "05:07"},
        {0, 10, 0, 1, false, "00:10"},   {1, 2, 3, 1, true, "01:02:03"}, {12, 0, 59, 0, true, "12:0:59"},
    };
    for (const Case& c : cases) {
        char buf[32] = {};
        if (c.three)
            CGamePublic::GenerateSymbools1(buf, sizeof buf, c.a, c.b, c.c, c.pad);
        else
            CGamePublic::GenerateSymbools(buf, sizeof buf, c.a, c.b, c.pad);
        EXPECT_STREQ(buf, c.text);
    }
}

TEST(GenerateSymbools, NeverWritesPastTheBuffer) {
    char buf[6] = {};
    CGamePublic::GenerateSymbools1(buf, 5, 1000, 2000, 3000, 0);
    // The full text would be 1000:2000:3000. Its first five characters use up the stated size and
    // leave no terminator, so exactly five are compared.
    EXPECT_EQ(std::string(buf, 5), "1000:");
    EXPECT_EQ(buf[5], '\0');
}

}  // namespace
