#pragma once
// Sprites kept by tag for lookups on every frame: the stage asks for each ball's sprite and
// shadow several times a frame. Ball tags count up from 1 and their shadows sit 100000 above,
// so both ranges are plain arrays; any other tag goes to a hash map. Entries are retained.
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"

class SpriteTable {
public:
    // The sprite kept under the tag, or null.
    mc::Sprite* find(int tag) const {
        size_t i = 0;
        if (const Band* band = bandOf(tag, i)) return i < band->size() ? (*band)[i].get() : nullptr;
        auto it = others_.find(tag);
        return it == others_.end() ? nullptr : it->second.get();
    }
    void put(int tag, mc::Sprite* sprite) {
        size_t i = 0;
        if (Band* band = bandOf(tag, i)) {
            if (i >= band->size()) band->resize(i + 1);
            (*band)[i].reset(sprite);
        } else {
            others_[tag].reset(sprite);
        }
    }
    void erase(int tag) {
        size_t i = 0;
        if (Band* band = bandOf(tag, i)) {
            if (i < band->size()) (*band)[i].reset();
        } else {
            others_.erase(tag);
        }
    }

private:
    using Band = std::vector<mc::RefPtr<mc::Sprite>>;
    static constexpr int kBand = 100000;  // ball tags below it, their shadows in the band above

    const Band* bandOf(int tag, size_t& index) const {
        if (tag < 0 || tag >= 2 * kBand) return nullptr;
        index = size_t(tag < kBand ? tag : tag - kBand);
        return tag < kBand ? &balls_ : &shadows_;
    }
    Band* bandOf(int tag, size_t& index) {
        return const_cast<Band*>(static_cast<const SpriteTable*>(this)->bandOf(tag, index));
    }

    Band balls_, shadows_;
    std::unordered_map<int, mc::RefPtr<mc::Sprite>> others_;
};
