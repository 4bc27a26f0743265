#pragma once
#include <string>
#include <vector>

// One authored pack: rotates for coins or for a rewarded video.
struct ShopPackData {
    enum class Kind { Coins, Video };
    Kind kind = Kind::Coins;
    std::string title;
    int price = 20;  // coins; unused by a video pack
    int rotates = 1;
    bool playAnimAfterWatchAd = false;
    std::string source;  // appended to "BuyRotate"
};

// The packs of the shop and of the out-of-rotate offer (assets/data/shopPacks.json).
// A row that asks for no rotates, a price below 1 or absurd amounts is dropped with an
// error line; a missing or unreadable file leaves one coin pack and one video pack with
// the packs' own defaults, so the shop always has something to sell.
struct ShopPacks {
    std::vector<ShopPackData> shop;
    std::vector<ShopPackData> outOfRotate;

    static constexpr const char* kAsset = "data/shopPacks.json";
    static constexpr int kMaxPrice = 1000000;
    static constexpr int kMaxRotates = 999;

    static ShopPacks Load(const std::string& asset = kAsset);
    static ShopPacks Defaults();
};
