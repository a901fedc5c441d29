// The stage's sprite table by tag: the array bands and the map beside them keep and let go
// the same way.
#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "stage/SpriteTable.h"

namespace {

TEST(SpriteTable, EveryTagRangeKeepsFindsAndDropsItsSprite) {
    const int tags[] = {0, 1, 99999, 100000, 100001, 199999, 200000, -1, -100000, 1 << 30};
    SpriteTable table;
    mc::Sprite* sprite = mc::Sprite::create();
    const unsigned base = sprite->getReferenceCount();
    for (int tag : tags) {
        EXPECT_EQ(table.find(tag), nullptr) << tag;
        table.put(tag, sprite);
        EXPECT_EQ(table.find(tag), sprite) << tag;
        // Neighbours in the other band or the map stay empty.
        for (int other : tags) {
            if (other != tag) {
                EXPECT_EQ(table.find(other), nullptr) << tag << " " << other;
            }
        }
        EXPECT_EQ(sprite->getReferenceCount(), base + 1) << tag;
        table.erase(tag);
        EXPECT_EQ(table.find(tag), nullptr) << tag;
        EXPECT_EQ(sprite->getReferenceCount(), base) << tag;
        table.erase(tag);  // erasing what is not there is harmless
    }
    table.put(5, sprite);
    table.put(5, nullptr);
    EXPECT_EQ(table.find(5), nullptr);
    EXPECT_EQ(sprite->getReferenceCount(), base);
    mc::AutoreleasePool::instance().drain();
}

}  // namespace
