#pragma once
// What assets/ holds: every file, every atlas frame, the size of every picture. Built once by
// walking the folder and reading the atlas property lists with the engine's plist reader.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Plist.h"

namespace assettest {

namespace fs = std::filesystem;

inline std::string assetsDir() { return std::string(MC_SOURCE_DIR) + "/assets"; }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PngSize {
    int w = 0, h = 0;
    bool ok = false;
};

// Width and height from the PNG header (no decoding needed).
inline PngSize pngSize(const std::string& path) {
    PngSize out;
    std::string head = readFile(path).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return out;
    auto be32 = [&](int at) {
        return int((uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
                   (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3])));
    };
    out.w = be32(16);
    out.h = be32(20);
    out.ok = true;
    return out;
}

struct Frame {
    std::string atlas;
    int x = 0, y = 0, w = 0, h = 0;
};

struct AssetIndex {
    std::set<std::string> files;                           // relative to assets/
    std::map<std::string, std::vector<Frame>> frames;      // frame name -> where it is
    std::map<std::string, std::set<std::string>> atlasFrames;  // atlas plist -> its frames
    std::map<std::string, std::string> atlasTexture;       // atlas plist -> its picture
    std::vector<std::string> plists, animations;

    static const AssetIndex& get() {
        static AssetIndex index = build();
        return index;
    }

    // A bare name as the game's file utilities resolve it: assets/ or assets/data/.
    bool hasFile(const std::string& name) const {
        return files.count(name) != 0 || files.count("data/" + name) != 0;
    }
    bool hasFrame(const std::string& name) const { return frames.count(name) != 0; }
    bool inAtlas(const std::string& atlas, const std::string& frame) const {
        auto it = atlasFrames.find(atlas);
        return it != atlasFrames.end() && it->second.count(frame) != 0;
    }
    // A picture name is satisfied by a file or by a frame of any atlas.
    bool resolves(const std::string& name) const { return hasFile(name) || hasFrame(name); }

private:
    static AssetIndex build() {
        AssetIndex ix;
        const fs::path root(assetsDir());
        if (!fs::exists(root)) return ix;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string rel = fs::relative(e.path(), root).generic_string();
            ix.files.insert(rel);
            if (rel.size() > 6 && rel.compare(rel.size() - 6, 6, ".plist") == 0) ix.plists.push_back(rel);
            if (rel.size() > 11 && rel.compare(rel.size() - 11, 11, ".ExportJson") == 0) ix.animations.push_back(rel);
        }
        for (const std::string& p : ix.plists) {
            mc::PlistValue v;
            if (!mc::parsePlist(readFile(assetsDir() + "/" + p), v) || !v.has("frames")) continue;
            ix.atlasTexture[p] = v["metadata"]["textureFileName"].asString();
            for (const auto& kv : v["frames"].dict) {
                mc::Rect r;
                mc::parsePlistRect(kv.second["frame"].asString(), r);
                Frame f;
                f.atlas = p;
                f.x = int(r.origin.x);
                f.y = int(r.origin.y);
                f.w = int(r.size.width);
                f.h = int(r.size.height);
                ix.frames[kv.first].push_back(f);
                ix.atlasFrames[p].insert(kv.first);
            }
        }
        return ix;
    }
};

// "name_%d.png"-style expansion of one printf conversion.
inline std::string withNumber(const std::string& prefix, int n, const std::string& suffix = ".png") {
    return prefix + "_" + std::to_string(n) + suffix;
}

}  // namespace assettest
