// The engine's readers load every atlas, particle and skeletal animation of assets/.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "AssetIndex.h"
#include "engine/ArmatureData.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace assettest;

namespace {

// Checks that the asset files can be read by the engine's own loaders. AssetIndex supplies the
// plist and animation names, while the boss test takes its names from Boss.xml. The tests parse
// the raw text themselves, take counts or names from it, and check what the loaders make of the
// same assets. The fixture points the global search paths at the assets for the length of one
// test, and what was loaded stays in singletons until TearDown.
class AssetReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // The search paths are shared by the whole process, so the old list is kept for TearDown.
        saved_ = mc::FileUtils::instance().getSearchPaths();
        mc::FileUtils::instance().setSearchPaths({assetsDir(), assetsDir() + "/data"});
    }
    // The caches and the pool are emptied first and the saved paths put back last, so the next
    // test in this process starts without this one's entries or folders.
    void TearDown() override {
        mc::SpriteFrameCache::instance().removeSpriteFrames();
        mc::TextureCache::instance().removeAll();
        mc::ArmatureDataManager::instance().removeAll();
        mc::AutoreleasePool::instance().drain();
        mc::FileUtils::instance().setSearchPaths(saved_);
    }
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(AssetReaders, EveryPlistIsAnAtlasOrAParticleEffectThatLoads) {
    const AssetIndex& ix = AssetIndex::get();
    ASSERT_FALSE(ix.plists.empty());
    int atlases = 0, particles = 0;
    for (const std::string& p : ix.plists) {
        mc::PlistValue v;
        // The raw text is read through the full path, while the loaders below get the bare name
        // and must find it through the search paths.
        ASSERT_TRUE(mc::parsePlist(readFile(assetsDir() + "/" + p), v)) << p;
        if (v.has("frames")) {
            ++atlases;
            // A plist with 12 entries under frames must make the loader return 12, whatever
            // earlier plists already put into the cache.
            const size_t expected = v["frames"].dict.size();
            EXPECT_GT(expected, 0u) << p;
            EXPECT_EQ(size_t(mc::SpriteFrameCache::instance().addSpriteFramesWithFile(p)), expected) << p;
            EXPECT_EQ(v["metadata"]["format"].asInt(), 2) << p;
        } else if (v.has("maxParticles")) {
            ++particles;
            mc::ParticleConfig c;
            ASSERT_TRUE(mc::loadParticleConfig(p, c)) << p;
            EXPECT_GT(c.maxParticles, 0) << p;
            EXPECT_GT(c.life, 0.f) << p;
            EXPECT_TRUE(ix.hasFile(c.textureFileName)) << p << ": texture " << c.textureFileName;
            mc::ParticleSystemQuad* q = mc::ParticleSystemQuad::create(p);
            ASSERT_NE(q, nullptr) << p;
            EXPECT_NE(q->getTexture(), nullptr) << p;
        } else {
            ADD_FAILURE() << p << " is neither an atlas nor a particle effect";
        }
    }
    // Floors of 21 atlases and 6 effects keep the test from passing on an index that lists only a
    // few files.
    EXPECT_GT(atlases, 20);
    EXPECT_GT(particles, 5);
}

// Bone pictures are frames of the atlases the file lists or of any atlas of assets/, or files.
TEST_F(AssetReaders, EverySkeletalAnimationLoadsWithItsBonePictures) {
    const AssetIndex& ix = AssetIndex::get();
    ASSERT_FALSE(ix.animations.empty());
    for (const std::string& file : ix.animations) {
        // With exceptions turned off, bad JSON gives a discarded value, so the failure names the
        // file instead of throwing.
        nlohmann::json j = nlohmann::json::parse(readFile(assetsDir() + "/" + file), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << file;
        ASSERT_TRUE(mc::ArmatureDataManager::instance().addArmatureFileInfo(file)) << file;
        const std::string name = j.value("armature", "");
        auto data = mc::ArmatureDataManager::instance().getArmatureData(name);
        ASSERT_NE(data, nullptr) << file << ": armature " << name;
        EXPECT_FALSE(data->bones.empty()) << file;
        EXPECT_FALSE(data->movements.empty()) << file;
        for (const mc::BoneData& b : data->bones) {
            if (!b.image.empty()) {
                EXPECT_TRUE(ix.resolves(b.image)) << file << ": bone " << b.name << " image " << b.image;
            }
        }
        for (const mc::MovementData& m : data->movements) EXPECT_GT(m.frames, 0.f) << file << " " << m.name;
    }
}

// A boss armature's movements are, by index, "Hit", "StandBy", "Push".
TEST_F(AssetReaders, BossAnimationsHaveTheirThreeMovementsInOrder) {
    const std::string text = readFile(assetsDir() + "/data/Boss.xml");
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    ASSERT_NE(doc.RootElement(), nullptr);
    int bosses = 0;
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("Boss"); b; b = b->NextSiblingElement("Boss")) {
        ++bosses;
        const TiXmlElement* action = b->FirstChildElement("Action");
        ASSERT_NE(action, nullptr);
        // Attribute returns null when the attribute is missing, and a std::string must not be
        // built from null.
        const std::string file = action->Attribute("file") ? action->Attribute("file") : "";
        const std::string name = action->Attribute("bossname") ? action->Attribute("bossname") : "";
        ASSERT_TRUE(mc::ArmatureDataManager::instance().addArmatureFileInfo(file)) << file;
        auto data = mc::ArmatureDataManager::instance().getArmatureData(name);
        ASSERT_NE(data, nullptr) << file << ": no armature named " << name;
        // Indexes 0 to 2 are read next, so a shorter list must stop the test here; extra movements
        // are allowed.
        ASSERT_GE(data->movements.size(), 3u) << file;
        EXPECT_EQ(data->movements[0].name, "Hit") << file;
        EXPECT_EQ(data->movements[1].name, "StandBy") << file;
        EXPECT_EQ(data->movements[2].name, "Push") << file;
        EXPECT_TRUE(data->movements[1].loop) << file << ": StandBy loops while the boss is idle";
        EXPECT_FALSE(data->movements[2].loop) << file << ": the end of Push releases the attack";
    }
    // Without a Boss element the loop never runs, and this line fails the test.
    EXPECT_GE(bosses, 1);
}
