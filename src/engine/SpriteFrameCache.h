#pragma once
// Named sprite frames read from atlas property lists.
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
    // The frames named by a printf format for each number first..last (the format takes `lead`
    // before that number when hasLead), skipping names the cache lacks. Kept until a frame is
    // added, replaced or removed: animations ask for the same run again and again. At most
    // kMaxFrameRun numbers are tried.
    static constexpr int kMaxFrameRun = 1000;
    const std::vector<SpriteFrame*>& frameRun(const char* format, bool hasLead, int lead, int first, int last);

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::unordered_map<std::string, SpriteFrame*> frames_;       // retained
    std::map<std::string, std::vector<std::string>> files_;      // plist -> its frame names
    // format and numbers -> frames; valid while frames_ is unchanged, as frames_ holds each one
    std::unordered_map<std::string, std::vector<SpriteFrame*>> runs_;
    std::string runKey_;  // reused, so that a lookup allocates nothing
};

}  // namespace mc
