// The list reader of the data files against its definition: CGamePublic::SplitString on '|',
// then on ',' within each item, then each field converted like any integer attribute.
#include <gtest/gtest.h>

#include <random>

#include "common/CGamePublic.h"
#include "data/XmlRead.h"

namespace {

// The definition, spelled out with the public helper.
bool Reference(const std::string& text, size_t fields, std::vector<std::vector<int>>& out) {
    // Callers pass vectors they may have used before, so old items must not mix with the new ones.
    out.clear();
    std::vector<std::string> items, parts;
    CGamePublic::SplitString(text, items, '|');
    for (const auto& item : items) {
        // "parts" is reused for every item. The count below is right only because SplitString
        // starts it afresh: for "1,2|3,4", appending would give four parts at the second item.
        CGamePublic::SplitString(item, parts, ',');
        // Items converted so far stay in "out" on failure, so its contents count only when the
        // result is true.
        if (parts.size() != fields) return false;
        std::vector<int> v;
        for (const auto& p : parts) v.push_back(xmlread::ToInt(p.c_str()));
        out.push_back(v);
    }
    return true;
}

TEST(ListSplit, Cases) {
    struct Case {
        const char* text;
        size_t fields;
        bool ok;
        std::vector<std::vector<int>> items;
    };
    // One empty piece at the end is dropped, others count: "1,2," has two fields and "1,," also
    // has two, 1 and 0. An empty item between bars has no fields and fails, while an empty text is
    // a valid list without items.
    const Case cases[] = {
        {"", 2, true, {}},
        {"1,2", 2, true, {{1, 2}}},
        {"1,2|3,4|", 2, true, {{1, 2}, {3, 4}}},
        {"1,2|3", 2, false, {}},
        {"1,2||3,4", 2, false, {}},
        {"|1,2", 2, false, {}},
        {"1,2,", 2, true, {{1, 2}}},
        {"1,,", 2, true, {{1, 0}}},
        {",", 1, true, {{0}}},
        {"-5, 7|+3,x", 2, true, {{-5, 7}, {3, 0}}},
        {"1,2,3,4,5,6", 6, true, {{1, 2, 3, 4, 5, 6}}},
        {"1,2,3,4,5", 6, false, {}},
        {"1,2,3,4,5,6,7,8,9,10", 6, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> out;
        bool ok = xmlread::SplitFixedItems(c.text, c.fields, out);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        // After a refusal the output is left open, so it is compared only on success.
        if (c.ok) {
            EXPECT_EQ(out, c.items) << '"' << c.text << '"';
        }
    }
}

TEST(ListSplit, AgreesWithTheDefinitionOnRandomTexts) {
    std::mt19937 rng(11);
    // Separators fill 6 of the 20 characters, so empty fields and items come up often. Long digit
    // runs can also pass the int range.
    const char alphabet[] = "0123456789,,,||| -+x";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        size_t len = rng() % 16;
        // The array size includes the closing NUL, and the subtraction keeps it out of the texts.
        for (size_t i = 0; i < len; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
        for (size_t fields : {1u, 2u, 3u}) {
            std::vector<std::vector<int>> expected, actual;
            bool okExpected = Reference(text, fields, expected);
            bool okActual = xmlread::SplitFixedItems(text, fields, actual);
            ASSERT_EQ(okActual, okExpected) << '"' << text << "\" fields " << fields;
            if (okExpected) {
                ASSERT_EQ(actual, expected) << '"' << text << '"';
            }
            // Points are pairs, so SplitPoints has to accept exactly the texts that are valid with
            // two fields.
            if (fields == 2) {
                std::vector<PointDes> points;
                ASSERT_EQ(xmlread::SplitPoints(text, points), okExpected) << '"' << text << '"';
                if (okExpected) {
                    ASSERT_EQ(points.size(), expected.size());
                }
            }
        }
    }
}

}  // namespace
