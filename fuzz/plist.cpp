// The property-list reader on any bytes, and what reads its values: atlases and emitters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "FuzzFiles.h"

namespace {

void Walk(const mc::PlistValue& v, int depth) {
    if (depth > 64) return;
    v.asInt();
    v.asFloat();
    v.asBool();
    mc::Rect r;
    mc::Vec2 p;
    mc::parsePlistRect(v.text, r);
    mc::parsePlistPoint(v.text, p);
    for (const auto& e : v.dict) Walk(e.second, depth + 1);
    for (const auto& e : v.array) Walk(e, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mc::PlistValue root;
    if (mc::parsePlist(text, root)) Walk(root, 0);
    // The same bytes as an atlas and as an emitter.
    fuzzfiles::Put("fuzz.plist", data, size);
    mc::SpriteFrameCache& frames = mc::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("fuzz.plist");
    frames.removeSpriteFramesFromFile("fuzz.plist");
    if (mc::ParticleSystemQuad* p = mc::ParticleSystemQuad::create("fuzz.plist")) {
        for (int i = 0; i < 3; ++i) p->update(1.f / 60.f);
    }
    mc::ParticleConfigCache::instance().removeAll();
    mc::AutoreleasePool::instance().drain();
    return 0;
}
