// The load order: a missing file stops it, later tables stay empty, earlier ones keep theirs.
#include <functional>

#include "data/DataFixture.h"
#include "data/XmlPrefetch.h"

using namespace datatest;

namespace {

struct TableProbe {
    const char* file;
    std::function<size_t()> size;
};

// In the load order; each probe counts the records its file filled.
std::vector<TableProbe> Probes() {
    CConfigFileMgr& d = CConfigFileMgr::instance();
    return {
        {"Scene.xml", [&d] { return d.GetSceneInfo(0).size(); }},
        {"Guns.xml", [&d] { return d.GetGunDesInfo().size(); }},
        {"Balls.xml", [&d] { return d.GetBallDesInfo().size(); }},
        {"Survival.xml", [&d] { return size_t(d.survivalBallSize == -1 ? 0 : 1); }},
        {"Skill.xml", [&d] { return d.GetSkillInfo().size(); }},
        {"Boss.xml", [&d] { return d.GetBossInfo().size(); }},
        {"MapPos.xml", [&d] { return d.GetSelectStageInfo().size() + d.GetSelectStagePoses().size(); }},
        {"Shop.xml", [&d] { return d.GetShopInfo().props.size(); }},
        {"CharString.xml", [&d] { return d.GetLanguages().size(); }},
        {"SpecialItems.xml", [&d] { return d.GetSpecialItemInfo().size(); }},
        {"NormalItem.xml", [&d] { return d.GetNormalItemInfo().size(); }},
        {"Award.xml", [&d] { return d.GetGameAwardDes(0).playerGet.size(); }},
        {"DailyAward.xml", [&d] { return d.GetDailyAwardsInfo().size(); }},
        {"SceneSpecialDes.xml", [&d] { return d.GetSpecialStageShowInfo().size(); }},
        {"SceneBossSpecialSkill.xml", [&d] { return d.GetSpecialBossSkills().size(); }},
        {"DailyBossScene.xml", [&d] { return d.GetSceneInfo(1).size(); }},
        {"DailyBossAward.xml", [&d] { return d.GetGameAwardDes(1).playerGet.size(); }},
        {"DailyTask.xml", [&d] { return d.GetDailyTaskInfo().size(); }},
        {"Achievement.xml", [&d] { return d.GetAchievementInfo().size(); }},
    };
}

class LoadOrderTest : public DataTest {};

TEST_F(LoadOrderTest, GoodSetLoadsEveryTable) {
    EXPECT_EQ(Data().LoadConfigFiles(), 1);
    EXPECT_EQ(Data().GetFailedFile(), "");
    for (const auto& p : Probes()) EXPECT_GT(p.size(), 0u) << p.file;
}

// Each file missing in turn, the first and the last included.
TEST_F(LoadOrderTest, MissingFileStopsTheOrderThere) {
    const auto probes = Probes();
    for (size_t missing = 0; missing < probes.size(); ++missing) {
        SCOPED_TRACE(probes[missing].file);
        Data().ClearAll();
        ScratchDir dir;
        dir.copyGoodExcept({probes[missing].file});
        UseDirs({dir.path()});
        EXPECT_EQ(Data().LoadConfigFiles(), 0);
        EXPECT_EQ(Data().GetFailedFile(), probes[missing].file);
        for (size_t i = 0; i < probes.size(); ++i) {
            if (i < missing)
                EXPECT_GT(probes[i].size(), 0u) << probes[i].file << " should be loaded";
            else
                EXPECT_EQ(probes[i].size(), 0u) << probes[i].file << " should be empty";
        }
    }
}

TEST_F(LoadOrderTest, FailedLoaderKeepsWhatItInsertedBefore) {
    ScratchDir dir;
    // Stage 2 loses a required element; stage 1 before it stays, nothing after it is read.
    dir.write("Scene.xml", GoodWith("Scene.xml", "<Masks/>", ""));
    UseDirs({dir.path(), GoodDir()});
    EXPECT_EQ(Data().LoadConfigFiles(), 0);
    ASSERT_EQ(Data().GetSceneInfo(0).size(), 1u);
    EXPECT_EQ(Data().GetSceneInfo(0).count(1), 1u);
    EXPECT_TRUE(Data().GetGunDesInfo().empty());
}

TEST_F(LoadOrderTest, EachFileIsReadOnce) {
    ASSERT_EQ(Data().LoadConfigFiles(), 1);
    EXPECT_EQ(Data().GetDailyAwardsInfo().size(), 3u);  // one list per "Award" element
}

// Files parsed ahead come out as Open gives them, once each; other names are the caller's.
TEST_F(LoadOrderTest, PrefetchHandsOverWhatOpenWouldGive) {
    xmlread::Prefetch prefetch({"Guns.xml", "NoSuch.xml", "Boss.xml"});
    xmlread::XmlFile file;
    bool opened = false;
    ASSERT_TRUE(prefetch.take("Boss.xml", file, opened));  // out of order: waits for it
    EXPECT_TRUE(opened);
    ASSERT_NE(file.root, nullptr);
    EXPECT_EQ(std::string(file.root->Value()), "Bosses");
    EXPECT_FALSE(prefetch.take("Boss.xml", file, opened));
    ASSERT_TRUE(prefetch.take("NoSuch.xml", file, opened));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(prefetch.take("Shop.xml", file, opened));
    // Guns.xml is never taken: the destructor still waits for the thread.
}

}  // namespace
