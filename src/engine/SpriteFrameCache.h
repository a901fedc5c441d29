#pragma once
// Named sprite frames read from atlas property lists.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace mc {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads an atlas ("frames" and "metadata" with "textureFileName", the picture being in the
    // plist's folder). Loading a file twice is a no-op. A missing or malformed file, or a missing
    // picture, adds no frames (logged once). Returns how many frames the file added.
    int addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no loaded atlas has the name (logged once per name).
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Same lookup without the log (for "try a frame, else a file" callers).
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool isFileLoaded(const std::string& plist) const { return files_.count(plist) != 0; }

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }
    // Changes whenever a frame is added, replaced or removed: a caller that keeps frames found
    // by name may use them while it is unchanged, as the cache still holds every one of them.
    uint64_t generation() const { return generation_; }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::unordered_map<std::string, SpriteFrame*> frames_;       // retained
    std::map<std::string, std::vector<std::string>> files_;      // plist -> its frame names
    uint64_t generation_ = 0;
};

}  // namespace mc
