/*
 * Turns the JSON text of a skeletal animation into an ArmatureData, keeps the result for lookup by
 * armature name, and computes a bone's pose at a given frame. Loading goes from file text through
 * parseArmatureJson, which reads the bones first because each movement's keys borrow missing
 * fields from their bone's rest pose. The manager then loads the atlases and records the data
 * under its name, with the file mapped to that name. Sampling relies on the key order that parsing
 * establishes.
 */
#include "engine/ArmatureData.h"

#include "engine/Checked.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

using nlohmann::json;

// Animation values stay within this magnitude: positions, angles and frame numbers far beyond
// any animation, small enough that sums of them stay finite.
const double kMaxNumber = 1e7;

// A missing key and a value of another type both give the fallback, so a wrongly typed field does
// not reject the file.
float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    // A double narrowed to float past its range is undefined; beyond the bound it is clamped.
    return float(clampReal(it->get<double>(), -kMaxNumber, kMaxNumber));
}

std::string text(const json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Each absent field comes from base: with a rest x of 40, a key holding only "rotation" keeps x at
// 40 instead of dropping to 0.
BonePose readPose(const json& j, const BonePose& base) {
    BonePose p;
    p.x = number(j, "x", base.x);
    p.y = number(j, "y", base.y);
    p.rotation = number(j, "rotation", base.rotation);
    p.scaleX = number(j, "scaleX", base.scaleX);
    p.scaleY = number(j, "scaleY", base.scaleY);
    p.opacity = number(j, "opacity", base.opacity);
    return p;
}

// False rejects the whole file. A movement without "tracks" is accepted, and its frame count is
// never negative.
bool readMovement(const json& m, const std::map<std::string, BonePose>& rests, MovementData& out) {
    if (!m.is_object()) return false;
    out.name = text(m, "name");
    out.frames = std::max(0.f, number(m, "frames", 0.f));
    auto loop = m.find("loop");
    out.loop = loop != m.end() && ((loop->is_boolean() && loop->get<bool>()) || (loop->is_number() && loop->get<double>() != 0));
    auto tracks = m.find("tracks");
    if (tracks == m.end()) return true;
    if (!tracks->is_object()) return false;
    for (auto it = tracks->begin(); it != tracks->end(); ++it) {
        auto rest = rests.find(it.key());
        if (rest == rests.end() || !it.value().is_array()) continue;  // a track of no bone
        // The entry is created even for an empty array; samplePose answers such a track with the
        // rest pose.
        std::vector<BoneKey>& keys = out.tracks[it.key()];
        for (const json& k : it.value()) {
            if (!k.is_object()) return false;
            keys.push_back({number(k, "frame", 0.f), readPose(k, rest->second)});
        }
        // Sampling needs ascending frames. The stable sort keeps keys of the same frame in file
        // order, which decides the two sides of a jump.
        std::stable_sort(keys.begin(), keys.end(), [](const BoneKey& a, const BoneKey& b) { return a.frame < b.frame; });
    }
    return true;
}

}  // namespace

// With duplicate names the first movement wins; -1 means none matched.
int ArmatureData::movementIndex(const std::string& n) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == n) return int(i);
    return -1;
}

BonePose samplePose(const std::vector<BoneKey>& keys, float frame, const BonePose& rest) {
    if (keys.empty()) return rest;
    if (frame <= keys.front().frame) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // The two returns above leave frame strictly between the first and last keys, so this search
    // stops inside the vector. With keys at 10, 20, 20 and 30, frame 20 ends on the first key at
    // 20, while frame 25 blends from the second: the pose jumps there.
    size_t i = 1;
    while (keys[i].frame < frame) ++i;
    const BoneKey& a = keys[i - 1];
    const BoneKey& b = keys[i];
    float span = b.frame - a.frame;
    // Frame 15 between keys at 10 and 20 gives t = 0.5.
    float t = span > 0.f ? (frame - a.frame) / span : 1.f;
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    BonePose p;
    p.x = mix(a.pose.x, b.pose.x);
    p.y = mix(a.pose.y, b.pose.y);
    // Angles blend as plain numbers, without taking the shorter way round: 350 to 10 passes
    // through 180.
    p.rotation = mix(a.pose.rotation, b.pose.rotation);
    p.scaleX = mix(a.pose.scaleX, b.pose.scaleX);
    p.scaleY = mix(a.pose.scaleY, b.pose.scaleY);
    p.opacity = mix(a.pose.opacity, b.pose.opacity);
    return p;
}

bool parseArmatureJson(const std::string& src, ArmatureData& out) {
    // The last argument turns exceptions off, so malformed text yields a discarded value, tested
    // next.
    json j = json::parse(src, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    ArmatureData d;
    d.name = text(j, "armature");
    if (d.name.empty()) return false;
    auto bones = j.find("bones");
    if (bones == j.end() || !bones->is_array()) return false;
    std::map<std::string, BonePose> rests;
    int index = 0;
    for (const json& b : *bones) {
        if (!b.is_object()) return false;
        BoneData bone;
        bone.name = text(b, "name");
        bone.parent = text(b, "parent");
        bone.image = text(b, "image");
        // The default z is the bone's position in the list, counted even for bones that set their
        // own: if the first has z 5, a second without one gets 1.
        bone.z = saturate<int>(double(number(b, "z", float(index++))));
        bone.rest = readPose(b, BonePose());
        // Parents come first, so a bone's parent must be known already.
        if (bone.name.empty() || rests.count(bone.name) || (!bone.parent.empty() && !rests.count(bone.parent)))
            return false;
        // Recorded only after the check above, so a bone cannot name itself as parent.
        rests[bone.name] = bone.rest;
        d.bones.push_back(bone);
    }
    auto atlases = j.find("atlases");
    if (atlases != j.end() && atlases->is_array())
        for (const json& a : *atlases)
            if (a.is_string()) d.atlases.push_back(a.get<std::string>());
    auto movements = j.find("movements");
    if (movements != j.end()) {
        if (!movements->is_array()) return false;
        for (const json& m : *movements) {
            MovementData md;
            if (!readMovement(m, rests, md)) return false;
            d.movements.push_back(std::move(md));
        }
    }
    // Assigned only once everything has parsed, so a failure leaves out untouched.
    out = std::move(d);
    return true;
}

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager m;
    return m;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    // A file already recorded is not read again; a failed one is never recorded, so the next call
    // retries it.
    if (fileToName_.count(file)) return true;
    std::string src;
    auto d = std::make_shared<ArmatureData>();
    if (!FileUtils::instance().getFileData(file, src) || !parseArmatureJson(src, *d)) {
        TextureCache::instance().logMissingOnce("missing or malformed animation", file);
        return false;
    }
    // The slash is kept: "hero/run.ExportJson" gives "hero/", and a bare file name gives an empty
    // folder.
    size_t slash = file.find_last_of('/');
    d->folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    for (const std::string& a : d->atlases) SpriteFrameCache::instance().addSpriteFramesWithFile(d->folder + a);
    fileToName_[file] = d->name;
    byName_[d->name] = d;
    return true;
}

// Shared pointers handed out earlier keep their data alive. Forgetting the file also lets a later
// add read it afresh.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = fileToName_.find(file);
    if (it == fileToName_.end()) return;
    byName_.erase(it->second);
    fileToName_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeAll() {
    byName_.clear();
    fileToName_.clear();
}

}  // namespace mc
