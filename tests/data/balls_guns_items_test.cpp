// "Balls.xml", "Guns.xml", "Skill.xml", the item files and "Shop.xml".
#include "data/DataFixture.h"

using namespace datatest;

namespace {

// Checks what the ball, gun, skill, item and shop loaders store, and which omissions make them
// return 0. The fixture clears the shared manager and selects the good files before each test, so
// a test can call one loader directly and read its table through a getter. Failure tests put an
// edited copy of a good file into a scratch folder, which is searched first or alone. Expected
// numbers come from the good files, so a change there has to be matched here.
class BallsGunsItemsTest : public DataTest {};

TEST_F(BallsGunsItemsTest, BallsWithTheirItemLooks) {
    ASSERT_EQ(Data().LoadBallConfig(), 1);
    const auto& balls = Data().GetBallDesInfo();
    ASSERT_EQ(balls.size(), 3u);
    const BallDesInfo& b = balls.at(2);
    EXPECT_STREQ(b.name, "blue");
    EXPECT_STREQ(b.stopImage, "stop_2.png");
    EXPECT_EQ(b.moveFrameCount, 12);
    EXPECT_STREQ(b.splitFrameName, "split_2_%d.png");
    // A decimal such as 0.08 has no exact float form, so the comparison allows a few rounding
    // steps.
    EXPECT_FLOAT_EQ(b.moveFrameInternal, 0.08f);
    // The nine items a ball can carry, by item id; path look first, gun look second.
    std::vector<int> ids;
    // The ids are collected in the container's own order, so the comparison below checks ascending
    // order as well as content. Ids 3 and 8 have no look.
    for (const auto& f : b.functions) ids.push_back(f.first);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5, 6, 7, 9, 10, 11}));
    const auto& fire = b.functions.at(7);
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_STREQ(fire[0].frameName, "FireGun_path_2");
    EXPECT_STREQ(fire[1].frameName, "FireGun_gun_2");
    // The two looks differ in frame count in the fixture, so swapped or repeated entries would
    // show.
    EXPECT_EQ(fire[1].frameCount, fire[0].frameCount + 1);
    EXPECT_FLOAT_EQ(fire[1].frameInternal, 0.2f);
}

TEST_F(BallsGunsItemsTest, BallWithoutClearColorStopsTheLoadOrder) {
    ScratchDir dir;
    std::string balls = ReadFile(GoodDir() + "/Balls.xml");
    // Drop the "ClearColor" look of the first ball only.
    size_t at = balls.find("<ClearColor>");
    // The search for the closing tag starts at the opening one, so exactly this pair and its
    // contents go, and the later balls keep theirs.
    size_t end = balls.find("</ClearColor>", at) + std::string("</ClearColor>").size();
    balls.erase(at, end - at);
    dir.write("Balls.xml", balls);
    // Only "Balls.xml" is found in the scratch folder; the other files come from the good set, so
    // the load can stop at no file but this one.
    UseDirs({dir.path(), GoodDir()});
    EXPECT_EQ(Data().LoadConfigFiles(), 0);
    // The first ball is the broken one, so no ball was stored before the loader gave up.
    EXPECT_TRUE(Data().GetBallDesInfo().empty());
    // Guns are loaded before balls and stay. The survival tuning comes after, so its ball size is
    // still -1, not the 34 of the good file.
    EXPECT_EQ(Data().GetGunDesInfo().size(), 3u);
    EXPECT_EQ(Data().survivalBallSize, -1);
    EXPECT_TRUE(Data().GetDailyTaskInfo().empty());
}

TEST_F(BallsGunsItemsTest, GunsWithCostsLevelsAndActions) {
    ASSERT_EQ(Data().LoadGunConfig(), 1);
    const GunDes& g = Data().GetGunDesInfo().at(1);
    EXPECT_STREQ(g.icon, "icon_1.png");
    EXPECT_EQ(g.speed, 18);
    EXPECT_FLOAT_EQ(g.dec, 0.5f);
    EXPECT_EQ(g.shotPosY, 30);
    EXPECT_EQ(g.waitPosX, -10);
    EXPECT_FLOAT_EQ(g.waitScale, 0.6f);
    ASSERT_EQ(g.costs.size(), 2u);
    EXPECT_EQ(g.costs[1].type, 2);
    EXPECT_EQ(g.costs[1].number, 5);
    ASSERT_EQ(g.levels.size(), 2u);
    EXPECT_FLOAT_EQ(g.levels[0].powerSpeed, 1.5f);
    EXPECT_EQ(g.levels[1].upgrade, 400);
    // A level without actions and a gun without levels are both valid: the entry exists and its
    // list is empty.
    EXPECT_TRUE(g.levels[1].actions.empty());
    ASSERT_EQ(g.levels[0].actions.size(), 1u);
    const GunActionDes& a = g.levels[0].actions[0];
    EXPECT_STREQ(a.plist, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // at most 32 characters
    EXPECT_STREQ(a.framePrefix, "fire_");
    EXPECT_EQ(a.order, 3);
    EXPECT_EQ(a.flipX, 1);
    EXPECT_TRUE(Data().GetGunDesInfo().at(2).levels.empty());
}

TEST_F(BallsGunsItemsTest, SkillLevelsInOrder) {
    ASSERT_EQ(Data().LoadSkillConfig(), 1);
    const auto& slow = Data().GetSkillInfo().at(1);
    ASSERT_EQ(slow.size(), 3u);
    // Levels are kept by position, so level n is at index n - 1 and the third is at 2.
    const SkillDes& third = slow[3 - 1];
    EXPECT_FLOAT_EQ(third.timeLast, 10.f);
    EXPECT_EQ(third.ballEraseNum, 4);
    EXPECT_EQ(third.other, 9);
    EXPECT_EQ(third.costType, 2);
    EXPECT_EQ(third.costNumber, 3);
    // at() throws for an unknown key, so this also proves that skill 4 has an entry, though it has
    // no levels.
    EXPECT_TRUE(Data().GetSkillInfo().at(4).empty());
}

TEST_F(BallsGunsItemsTest, ItemsAndShop) {
    // The loaders run one after another with no clearing between them; each fills its own table
    // and leaves the others alone.
    ASSERT_EQ(Data().LoadNormalItemsConfig(), 1);
    ASSERT_EQ(Data().LoadSpecialInfoConfig(), 1);
    ASSERT_EQ(Data().LoadShopInfoConfig(), 1);
    const NormalItemDes& n = Data().GetNormalItemInfo().at(1);
    EXPECT_EQ(n.coin, 50);
    EXPECT_FLOAT_EQ(n.posX, 100.5f);
    EXPECT_STREQ(n.image2, "n1b.png");
    const SpecialItemDes& s = Data().GetSpecialItemInfo().at(2);
    EXPECT_EQ(s.coin, 200);
    EXPECT_STREQ(s.name, "Magnet");
    EXPECT_STREQ(s.des, "des_2.png");
    const ShopInfoDes& shop = Data().GetShopInfo();
    EXPECT_EQ(shop.props.at(2).level, 2);
    EXPECT_STREQ(shop.props.at(2).description, "stops");
    EXPECT_STREQ(shop.guns.at(1).icon, "gun.png");
    EXPECT_EQ(shop.diamondToCoin.at(1).coin, 1000);
    EXPECT_EQ(shop.diamondToCoin.at(1).diamonNum, 10);
    EXPECT_EQ(shop.mallPrices.at(2).money, 500);
    EXPECT_EQ(shop.mallPrices.at(2).diamond, 10);
}

// One edit that must make a loader fail: the first "from" in the file becomes "to", then "load" is
// called on the manager. An empty "to" removes the text.
struct BrokenFile {
    const char* file;
    const char* from;
    const char* to;
    int (CConfigFileMgr::*load)();
};

TEST_F(BallsGunsItemsTest, RequiredAttributesAndElements) {
    // Each "from" has to match the fixture letter for letter, including spellings such as "Posy"
    // and "DiamonNum". Most cases take out an attribute or a self-closing element. The "<Costs>"
    // and "<Guns>" cases change only an opening tag, so its closing tag no longer matches.
    const BrokenFile cases[] = {
        {"Guns.xml", "dec=\"0.5\"", "", &CConfigFileMgr::LoadGunConfig},
        {"Guns.xml", "<Costs><Cost", "<Cost", &CConfigFileMgr::LoadGunConfig},
        {"Guns.xml", "order=\"3\"", "", &CConfigFileMgr::LoadGunConfig},
        {"Guns.xml", "<WaitPos PosX=\"-10\"", "<WaitPos", &CConfigFileMgr::LoadGunConfig},
        {"Balls.xml", "Slow=\"slow_1.png\"", "", &CConfigFileMgr::LoadBallConfig},
        {"Balls.xml", "<FrameInternal value=\"0.05\"/>", "", &CConfigFileMgr::LoadBallConfig},
        {"Skill.xml", "<Other value=\"0\"/>", "", &CConfigFileMgr::LoadSkillConfig},
        {"Skill.xml", "<Cost type=\"1\" number=\"100\"/>", "", &CConfigFileMgr::LoadSkillConfig},
        {"NormalItem.xml", "Posy=\"50\"", "", &CConfigFileMgr::LoadNormalItemsConfig},
        {"SpecialItems.xml", "Name=\"Shield\"", "", &CConfigFileMgr::LoadSpecialInfoConfig},
        {"Shop.xml", "Level=\"1\"", "", &CConfigFileMgr::LoadShopInfoConfig},
        {"Shop.xml", "<Guns>", "<Gunz>", &CConfigFileMgr::LoadShopInfoConfig},
        {"Shop.xml", "DiamonNum=\"10\"", "", &CConfigFileMgr::LoadShopInfoConfig},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " without " + c.from);
        Data().ClearAll();
        // A new folder per case keeps the edited file of one case out of the next.
        ScratchDir dir;
        // GoodWith reports a test failure if "from" is not in the file, so a case that no longer
        // fits the fixture cannot go unnoticed.
        dir.write(c.file, GoodWith(c.file, c.from, c.to));
        UseDirs({dir.path()});
        EXPECT_EQ((Data().*c.load)(), 0);
    }
}

TEST_F(BallsGunsItemsTest, MallPriceListMayBeLeftOut) {
    ScratchDir dir;
    std::string shop = ReadFile(GoodDir() + "/Shop.xml");
    size_t at = shop.find("<RMBToDiamond>");
    size_t end = shop.find("</RMBToDiamond>") + std::string("</RMBToDiamond>").size();
    // The whole element goes, both tags included, so the file stays well-formed and only the list
    // is absent. That is accepted and leaves mallPrices empty, while the diamond prices are still
    // read.
    shop.erase(at, end - at);
    dir.write("Shop.xml", shop);
    UseDirs({dir.path()});
    EXPECT_EQ(Data().LoadShopInfoConfig(), 1);
    EXPECT_TRUE(Data().GetShopInfo().mallPrices.empty());
    EXPECT_EQ(Data().GetShopInfo().diamondToCoin.size(), 1u);
}

}  // namespace
