#pragma once
// Records of "NormalItem.xml", "SpecialItems.xml" and "Shop.xml".
#include <map>

struct NormalItemDes {
    int coin = 0;
    float scale = 0.f;
    float posX = 0.f;
    float posY = 0.f;
    char image1[32] = {};
    char image2[32] = {};
};

struct SpecialItemDes {
    int coin = 0;
    char image1[64] = {};
    char image2[64] = {};
    char name[64] = {};
    char des[64] = {};
};

struct PropDes {
    char name[64] = {};
    char icon[64] = {};
    char description[64] = {};
};

struct PropAllDes {
    char name[64] = {};
    char icon[64] = {};
    char description[64] = {};
    int level = 0;
};

struct DiamondTOCoinDes {
    int diamonNum = 0;
    int coin = 0;  // coins received
    char pic[32] = {};
};

// The item mall's price list: money is the price in coins, diamond the number of items granted.
struct RMBToDiamondDes {
    int money = 0;
    int diamond = 0;
    char pic[32] = {};
};

struct ShopInfoDes {
    std::map<int, PropAllDes> props;
    std::map<int, PropDes> guns;
    std::map<int, DiamondTOCoinDes> diamondToCoin;
    std::map<int, RMBToDiamondDes> mallPrices;
};
