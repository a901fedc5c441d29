/*
 * Keeps sprite frames by name, holding one reference on each until it is replaced or removed.
 * Loading an atlas reads its property list, gets its picture through TextureCache and registers a
 * frame per readable entry, noting the names under the file so that they can be taken out
 * together. Numbered runs are looked up in the same table and remembered as bare pointers, so
 * every change to the table drops them.
 */
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "ui/menu.plist" gives "ui/", and a path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One "frames" entry; false when its geometry cannot be read.
bool readFrame(const PlistValue& d, Texture2D* tex, SpriteFrame*& out) {
    Rect rect;
    if (!d.isDict() || !parsePlistRect(d["frame"].asString(), rect)) return false;
    if (rect.size.width <= 0 || rect.size.height <= 0) return false;
    Vec2 offset;
    // Unlike the rect, the offset and source size may be unreadable without the entry being
    // rejected.
    parsePlistPoint(d["offset"].asString(), offset);
    Size original;
    parsePlistSize(d["sourceSize"].asString(), original);
    out = SpriteFrame::create(tex, rect, d["rotated"].asBool(false), offset, original);
    return out != nullptr;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (files_.count(plist)) return 0;
    TextureCache& textures = TextureCache::instance();
    PlistValue root;
    if (!loadPlistFile(plist, root) || !root["frames"].isDict()) {
        textures.logMissingOnce("missing or malformed atlas", plist);
        return 0;
    }
    const std::string& picture = root["metadata"]["textureFileName"].asString();
    Texture2D* tex = picture.empty() ? nullptr : textures.addImage(folderOf(plist) + picture);
    if (!tex) {
        textures.logMissingOnce("atlas without its picture", plist);
        return 0;
    }
    // The file counts as loaded only from here, so an attempt that failed above can be repeated.
    std::vector<std::string>& names = files_[plist];
    for (const auto& kv : root["frames"].dict) {
        SpriteFrame* f = nullptr;
        if (!readFrame(kv.second, tex, f)) continue;
        addSpriteFrame(f, kv.first);
        names.push_back(kv.first);
    }
    return int(names.size());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry goes: re-adding the frame already under this name could
    // otherwise destroy it in the release.
    frame->retain();
    removeSpriteFrameByName(name);
    frames_[name] = frame;
    // Needed for a new name too, where the removal returns early: a remembered run may have
    // skipped it.
    runs_.clear();
}

const std::vector<SpriteFrame*>& SpriteFrameCache::frameRun(const char* format, bool hasLead, int lead, int first,
                                                            int last) {
    runKey_.assign(format);
    const int numbers[4] = {hasLead ? 1 : 0, lead, first, last};
    // Appended with an explicit length, since the raw ints contain zero bytes that would end a C
    // string.
    runKey_.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    auto found = runs_.find(runKey_);
    if (found != runs_.end()) return found->second;
    std::vector<SpriteFrame*>& frames = runs_[runKey_];
    // A frame count from a data file can be anything; no animation of the game has more than a
    // few dozen frames, so a run stops after kMaxFrameRun names (and i never wraps past INT_MAX).
    const long long end = std::min<long long>(last, static_cast<long long>(first) + kMaxFrameRun - 1);
    if (end < last) TextureCache::instance().logMissingOnce("frame run cut to " + std::to_string(kMaxFrameRun) + " frames", format);
    char name[96];
    // With first 5 and last 2000 this tries 5 to 1004; with last below first the run is empty, and
    // that result is remembered too.
    for (long long i = first; i <= end; ++i) {
        if (hasLead) {
            std::snprintf(name, sizeof name, format, lead, int(i));
        } else {
            std::snprintf(name, sizeof name, format, int(i));
        }
        if (SpriteFrame* f = findSpriteFrame(name)) frames.push_back(f);
    }
    return frames;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    SpriteFrame* f = findSpriteFrame(name);
    if (!f) TextureCache::instance().logMissingOnce("missing sprite frame", name);
    return f;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = files_.find(plist);
    if (it == files_.end()) return;
    std::vector<std::string> names = std::move(it->second);
    files_.erase(it);
    for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* f = it->second;
    frames_.erase(it);
    // Dropped before the release, which may destroy a frame that runs still point to.
    runs_.clear();
    f->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    auto all = std::move(frames_);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    frames_.clear();
    files_.clear();
    runs_.clear();
    for (auto& kv : all) kv.second->release();
}

}  // namespace mc
