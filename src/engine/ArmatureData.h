#pragma once
// Skeletal animations read from our ".ExportJson" files, kept by armature name.
//
// File: {"armature": NAME, "bones": [{"name", "parent", "image"}], "movements": [{"name",
// "frames", "loop", "tracks": {BONE: [{"frame", "x", "y", "rotation", "scaleX", "scaleY",
// "opacity"}]}}]}. Also read when present: "atlases" (plists loaded into SpriteFrameCache),
// a bone's rest pose (the key fields on the bone) and its "z". Rotation in degrees clockwise,
// opacity 0..255, frames at 60 a second.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mc {

struct BonePose {
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f, opacity = 255.f;
};

struct BoneKey {
    float frame = 0.f;
    BonePose pose;
};

struct BoneData {
    std::string name;
    std::string parent;  // "" for a root bone
    std::string image;   // a sprite frame name or a picture file; "" shows nothing
    int z = 0;
    BonePose rest;
};

struct MovementData {
    std::string name;
    float frames = 0.f;  // length in frames
    bool loop = false;
    std::map<std::string, std::vector<BoneKey>> tracks;  // keys sorted by frame
};

struct ArmatureData {
    std::string name;
    std::string folder;  // of the file, for bone pictures named relative to it
    std::vector<std::string> atlases;  // plists, relative to the file's folder
    std::vector<BoneData> bones;  // parents before children
    std::vector<MovementData> movements;
    int movementIndex(const std::string& name) const;
};

// The pose of a track at a frame: keys interpolated linearly, held before the first and after
// the last; the rest pose when the track is empty.
BonePose samplePose(const std::vector<BoneKey>& keys, float frame, const BonePose& rest);

// Parses the JSON text; false when it is malformed or a bone's parent is unknown.
bool parseArmatureJson(const std::string& json, ArmatureData& out);

class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();
    // Reads a file through FileUtils; false (logged once) when it is missing or malformed.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void removeAll();

private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
    std::map<std::string, std::string> fileToName_;
};

}  // namespace mc
