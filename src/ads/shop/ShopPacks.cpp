/*
 * Loads the authored packs in two steps: the JSON is read into plain rows, then Checked turns the
 * rows that pass into ShopPackData. Defaults supplies both lists when the file can't be read or
 * parsed, and either list alone when no row of it is left.
 */
#include "ads/shop/ShopPacks.h"

#include "engine/core/Debug.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {

// The kind stays text here so that Checked can name an unknown one in its error.
struct PackRow {
    std::string kind;
    std::string title;
    int price = 20;
    int rotates = 1;
    bool playAnimAfterWatchAd = false;
    std::string source;
    FD_JSON_FIELDS(kind, title, price, rotates, playAnimAfterWatchAd, source)
};
struct PacksFile {
    std::vector<PackRow> shop;
    std::vector<PackRow> outOfRotate;
    FD_JSON_FIELDS(shop, outOfRotate)
};

// Drops bad rows one by one and keeps the rest in file order, so one mistake doesn't cost the
// whole list. Indices in the errors count from 0: the third shop row is shop[2].
std::vector<ShopPackData> Checked(const std::vector<PackRow>& rows, const char* list) {
    std::vector<ShopPackData> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PackRow& r = rows[i];
        auto where = StrCat(ShopPacks::kAsset, " ", list, "[", i, "]: ");
        ShopPackData p;
        if (r.kind == "coins")
            p.kind = ShopPackData::Kind::Coins;
        else if (r.kind == "video")
            p.kind = ShopPackData::Kind::Video;
        else {
            Debug::LogError(where + "unknown kind \"" + r.kind + "\", pack dropped");
            continue;
        }
        if (r.rotates < 1 || r.rotates > ShopPacks::kMaxRotates) {
            Debug::LogError(StrCat(where, r.rotates, " rotates is out of range, pack dropped"));
            continue;
        }
        // Only coin packs have their price checked; a video row with price 0 passes, since nothing
        // is charged for it.
        if (p.kind == ShopPackData::Kind::Coins &&
            (r.price < 1 || r.price > ShopPacks::kMaxPrice)) {
            Debug::LogError(
                StrCat(where, "a price of ", r.price, " is out of range, pack dropped"));
            continue;
        }
        p.title = r.title;
        p.price = r.price;
        p.rotates = r.rotates;
        p.playAnimAfterWatchAd = r.playAnimAfterWatchAd;
        p.source = r.source;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

ShopPacks ShopPacks::Defaults() {
    ShopPacks packs;
    ShopPackData coins;
    ShopPackData video;
    video.kind = ShopPackData::Kind::Video;
    packs.shop = {coins, video};
    // The lists differ only in this flag, so it is set after the shop has taken its copies.
    coins.playAnimAfterWatchAd = video.playAnimAfterWatchAd = true;
    packs.outOfRotate = {coins, video};
    return packs;
}

ShopPacks ShopPacks::Load(const std::string& asset) {
    std::string err;
    auto doc = JsonUtility::ReadAsset(asset, &err);
    PacksFile file;
    if (!doc) {
        Debug::LogError("The shop packs are unreadable, selling the default packs: " + err);
        return Defaults();
    }
    if (auto r = JsonUtility::FromJson(*doc, file); !r) {
        Debug::LogError("The shop packs are unreadable, selling the default packs: " + r.error);
        return Defaults();
    }
    ShopPacks packs;
    packs.shop = Checked(file.shop, "shop");
    packs.outOfRotate = Checked(file.outOfRotate, "outOfRotate");
    ShopPacks fallback = Defaults();
    // Each list falls back on its own: a valid shop list is kept even if every outOfRotate row was
    // dropped.
    if (packs.shop.empty()) packs.shop = fallback.shop;
    if (packs.outOfRotate.empty()) packs.outOfRotate = fallback.outOfRotate;
    return packs;
}
