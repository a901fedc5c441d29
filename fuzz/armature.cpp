// The skeletal animation (.ExportJson) reader on any bytes, and a few frames of every movement.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mc::ArmatureData d;
    if (!mc::parseArmatureJson(std::string(reinterpret_cast<const char*>(data), size), d)) return 0;
    for (const mc::MovementData& m : d.movements) {
        for (const auto& track : m.tracks) {
            const mc::BoneData* bone = nullptr;
            for (const mc::BoneData& b : d.bones)
                if (b.name == track.first) bone = &b;
            if (!bone) continue;
            for (float f : {0.f, m.frames * 0.5f, m.frames}) mc::samplePose(track.second, f, bone->rest);
        }
    }
    return 0;
}
