/*
 * Writes a shopPacks.json into a temporary assets folder, loads it and checks which packs survive.
 * Bad rows are dropped one by one with a log line each, while an empty offer or an unreadable file
 * falls back to built-in packs. The assets path and the log sink are shared by the program, so
 * TearDown puts both back before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/shop/ShopPacks.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

// An assets folder of its own with one shopPacks.json.
class ShopPacksFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change;
        // each test gets a new folder.
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-packs-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        std::filesystem::create_directories(dir + "/data");
        std::filesystem::create_directories(dir + "/sprites");
        Application::SetAssetsPath(dir);
        Debug::SetSink([this](LogType, const std::string& m) { logs.push_back(m); });
    }
    void TearDown() override {
        Debug::SetSink(nullptr);
        Application::SetAssetsPath("");
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so a Load() right after it sees
    // the whole text.
    void Write(const std::string& text) { std::ofstream(dir + "/data/shopPacks.json") << text; }
    std::string dir;
    std::vector<std::string> logs;
};

TEST_F(ShopPacksFile, RowsThatCouldGiveAwayOrBreakTheShopAreDropped) {
    Write(R"({"shop": [
        {"kind": "coins", "title": "Fine", "price": 30, "rotates": 2, "source": "A"},
        {"kind": "coins", "price": 0, "rotates": 2},
        {"kind": "coins", "price": -50, "rotates": 2},
        {"kind": "coins", "price": 20, "rotates": 0},
        {"kind": "video", "rotates": 5000},
        {"kind": "gems", "price": 1, "rotates": 1},
        {"kind": "video", "rotates": 1, "price": 0, "source": "V"}
      ], "outOfRotate": []})");
    ShopPacks packs = ShopPacks::Load();
    // Of seven rows two stay. The others fail on a price of 0, a price of -50, no rotates, 5000
    // rotates and an unknown kind, which makes the five log lines below.
    ASSERT_EQ(packs.shop.size(), 2u);
    EXPECT_EQ(packs.shop[0].source, "A");
    EXPECT_EQ(packs.shop[0].price, 30);
    EXPECT_EQ(packs.shop[1].kind, ShopPackData::Kind::Video);  // a video needs no price
    EXPECT_EQ(logs.size(), 5u);
    // An empty offer falls back to the packs' own defaults.
    ASSERT_EQ(packs.outOfRotate.size(), 2u);
    EXPECT_EQ(packs.outOfRotate[0].price, 20);
    EXPECT_EQ(packs.outOfRotate[0].rotates, 1);
}

TEST_F(ShopPacksFile, AnUnreadableFileStillLeavesSomethingToSell) {
    // No text at all, valid JSON with a number where the list belongs, and no JSON: all three end
    // in the same two packs.
    for (const char* text : {"", "{\"shop\": 7}", "not json"}) {
        SCOPED_TRACE(text);
        Write(text);
        ShopPacks packs = ShopPacks::Load();
        ASSERT_EQ(packs.shop.size(), 2u);
        EXPECT_EQ(packs.shop[0].kind, ShopPackData::Kind::Coins);
        EXPECT_EQ(packs.shop[1].kind, ShopPackData::Kind::Video);
    }
}

}  // namespace
