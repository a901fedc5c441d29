// "NormalItem.xml", "SpecialItems.xml", "Shop.xml" and the level override "ItemLevel.xml".
#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "data/XmlRead.h"
#include "progress/CGameStatusMgr.h"

using namespace xmlread;

namespace {

// Des can be any record with name, icon and description members; PropAllDes and PropDes both go
// through here, so renaming one of these members affects both.
template <class Des>
bool ReadPropTexts(const TiXmlElement* e, Des& p) {
    return ReadText(e, "Name", p.name) && ReadText(e, "Icon", p.icon) && ReadText(e, "Description", p.description);
}

// A null list means the section is absent from the file, and that is a failure. A section that is
// present but has no "Prop" succeeds and adds nothing.
bool ReadShopProps(const TiXmlElement* list, std::map<int, PropAllDes>& out) {
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("Prop"); e; e = e->NextSiblingElement("Prop")) {
        int id = 0;
        PropAllDes p;
        if (!(ReadInt(e, "ID", id) && ReadPropTexts(e, p) && ReadInt(e, "Level", p.level))) return false;
        out.emplace(id, p);
    }
    return true;
}

// Differs from ReadShopProps in that guns have no "Level", hence the smaller PropDes record.
bool ReadShopGuns(const TiXmlElement* list, std::map<int, PropDes>& out) {
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("Prop"); e; e = e->NextSiblingElement("Prop")) {
        int id = 0;
        PropDes p;
        if (!(ReadInt(e, "ID", id) && ReadPropTexts(e, p))) return false;
        out.emplace(id, p);
    }
    return true;
}

// Fills two tables from one element. "DiamondToCoin" is required, and its entries are already in
// shop when a bad price further down makes the function return false.
bool ReadShopMoney(const TiXmlElement* money, ShopInfoDes& shop) {
    const TiXmlElement* toCoin = Child(money, "DiamondToCoin");
    if (!toCoin) return false;
    for (const TiXmlElement* e = toCoin->FirstChildElement("Coin"); e; e = e->NextSiblingElement("Coin")) {
        int id = 0;
        DiamondTOCoinDes d;
        if (!(ReadInt(e, "ID", id) && ReadText(e, "Pic", d.pic) && ReadInt(e, "DiamonNum", d.diamonNum) &&
              ReadInt(e, "Coin", d.coin)))
            return false;
        shop.diamondToCoin.emplace(id, d);
    }
    // The mall's price list may be left out; the mall then offers nothing.
    const TiXmlElement* prices = Child(money, "RMBToDiamond");
    if (!prices) return true;
    for (const TiXmlElement* e = prices->FirstChildElement("Diamond"); e; e = e->NextSiblingElement("Diamond")) {
        int id = 0;
        RMBToDiamondDes d;
        if (!(ReadInt(e, "ID", id) && ReadText(e, "Pic", d.pic) && ReadInt(e, "Money", d.money) &&
              ReadInt(e, "Diamond", d.diamond)))
            return false;
        shop.mallPrices.emplace(id, d);
    }
    return true;
}

// "ItemLevel.xml" element names and the item ids they set.
struct LevelName {
    const char* name;
    int itemId;
};
// A row's position is also its slot in the levels array of LoadSKillLevelConfig: "Pause" is row 0,
// so its value goes to levels[0] and is applied to item 2. Every row is required in the file, so
// adding one makes older copies of "ItemLevel.xml" fail.
const LevelName kLevelNames[] = {{"Pause", 2},     {"Slow", 1},      {"AllUse", 3},
                                 {"FireBall", 7},  {"Bomb", 4},      {"ShotBomb", 5},
                                 {"SingleChangeColor", 12}, {"MultiChangeColor", 8},
                                 {"Bugs", 10},     {"Back", 6}};

}  // namespace

int CConfigFileMgr::LoadNormalItemsConfig() {
    XmlFile xml;
    if (!OpenFile("NormalItem.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        int id = 0;
        NormalItemDes item;
        if (!(ReadInt(e, "ID", id) && ReadInt(e, "Coin", item.coin) && ReadText(e, "Image1", item.image1) &&
              ReadText(e, "Image2", item.image2) && ReadFloat(e, "Scale", item.scale) &&
              ReadFloat(e, "Posx", item.posX) && ReadFloat(e, "Posy", item.posY)))
            return 0;
        // Clamping precedes the insert because emplace copies the item; changes made to the local
        // afterwards would not reach the table.
        dataranges::ClampNormalItem(item, "NormalItem.xml");
        normalItems_.emplace(id, item);
    }
    return 1;
}

int CConfigFileMgr::LoadSpecialInfoConfig() {
    XmlFile xml;
    if (!OpenFile("SpecialItems.xml", xml)) return 0;
    for (const TiXmlElement* e = xml.root->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        int id = 0;
        SpecialItemDes item;
        if (!(ReadInt(e, "ID", id) && ReadInt(e, "Coin", item.coin) && ReadText(e, "Des", item.des) &&
              ReadText(e, "Image1", item.image1) && ReadText(e, "Image2", item.image2) &&
              ReadText(e, "Name", item.name)))
            return 0;
        dataranges::ClampSpecialItem(item, "SpecialItems.xml");
        // As in the other tables, the first item with an ID is kept and later duplicates are
        // ignored.
        specialItems_.emplace(id, item);
    }
    return 1;
}

int CConfigFileMgr::LoadShopInfoConfig() {
    XmlFile xml;
    if (!OpenFile("Shop.xml", xml)) return 0;
    // The sections are read straight into shop_, and the chain stops at the first one that fails:
    // if "Guns" is bad, the props stay and "Money" is not read. The bool result converts to the 1
    // or 0 that loaders return.
    const int ok = ReadShopProps(Child(xml.root, "props"), shop_.props) &&
                   ReadShopGuns(Child(xml.root, "Guns"), shop_.guns) && ReadShopMoney(Child(xml.root, "Money"), shop_);
    // What was read before a failure stays, so it passes the rules as well.
    dataranges::ClampShop(shop_, "Shop.xml");
    return ok;
}

// Fills no table of this class but changes the player status. It is not in LoadOrder, so no
// prefetcher is set when it runs, and OpenFile parses the file directly.
int CConfigFileMgr::LoadSKillLevelConfig() {
    XmlFile xml;
    if (!OpenFile("ItemLevel.xml", xml)) return 0;
    // All levels are read before any is applied, so a broken file changes nothing.
    int levels[sizeof kLevelNames / sizeof kLevelNames[0]] = {};
    for (size_t i = 0; i < sizeof kLevelNames / sizeof kLevelNames[0]; ++i) {
        if (!ChildInt(xml.root, kLevelNames[i].name, levels[i])) return 0;
    }
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // Must use the same table order as the reading loop above, because levels[i] is tied to
    // kLevelNames[i] by index alone.
    for (size_t i = 0; i < sizeof kLevelNames / sizeof kLevelNames[0]; ++i)
        status.OverrideSkillLevel(kLevelNames[i].itemId, levels[i]);
    int gun = 0;
    // "Gun" is optional: without it the current gun stays as it was, and the function still
    // reports success.
    if (ChildInt(xml.root, "Gun", gun)) status.OverrideCurrentGun(gun);
    return 1;
}
