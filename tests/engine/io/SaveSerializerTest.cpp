/*
 * Round-trips a small record through the save frame, a header line followed by a JSON body, and
 * feeds the serializer input it has to refuse. Serialize produces the bytes that most checks start
 * from, and the damaged variants are cut, padded or edited copies of them. Deserialize reports
 * failure through its result, while the version queries look at the bytes without filling a
 * record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/SaveSerializer.h"

using namespace engine;

namespace {
struct Profile {
    int coin = 0;
    std::vector<int> cells;
    bool sound = true;
    FD_JSON_FIELDS(coin, cells, sound)
};
}  // namespace

TEST(SaveSerializer, ReadsBackWhatItWrote) {
    Profile p{120, {1, -1, 0, 4}, false};
    std::string bytes = SaveSerializer::Serialize(p, "Profile");
    Profile back;
    ASSERT_TRUE(SaveSerializer::Deserialize(bytes, "Profile", back));
    EXPECT_EQ(back.coin, 120);
    EXPECT_EQ(back.cells, (std::vector<int>{1, -1, 0, 4}));
    EXPECT_FALSE(back.sound);
}

TEST(SaveSerializer, UnreadableInputIsAnErrorAndLeavesTheRecordAlone) {
    const std::string good = SaveSerializer::Serialize(Profile{7, {1}, true}, "Profile");
    std::string flipped = good;
    // Changing one bit keeps the length the same, so a length check alone could not notice it.
    flipped[flipped.size() - 3] ^= 0x01;
    std::string header = good.substr(0, good.find('\n'));
    std::string body = good.substr(good.find('\n') + 1);
    struct Case {
        const char* what;
        std::string bytes;
        const char* type;
    };
    // The later-format case swaps the first eight characters, "FDSAVE" plus a space and one digit,
    // and so relies on the current version having a single digit. Wrap puts a proper frame around
    // any text, which lets the last case fail on the field's type instead of on the frame.
    const std::vector<Case> cases = {
        {"empty", "", "Profile"},
        {"garbage", "\x01\x02garbage\xff", "Profile"},
        {"bare JSON", R"({"coin":5})", "Profile"},
        {"cut short", good.substr(0, good.size() - 4), "Profile"},
        {"padded", good + " ", "Profile"},
        {"a flipped bit", flipped, "Profile"},
        {"another record type", good, "SaveGameModel"},
        {"a later format", "FDSAVE 9" + header.substr(8) + "\n" + body, "Profile"},
        {"valid frame, wrong field type", SaveSerializer::Wrap(R"({"coin":"lots"})", "Profile"),
         "Profile"},
    };
    for (const Case& c : cases) {
        // No case carries 99 as its coin, so a record that was partly filled before the error
        // would show up.
        Profile p{99, {}, true};
        JsonResult r = SaveSerializer::Deserialize(c.bytes, c.type, p);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_EQ(p.coin, 99) << c.what;
    }
}

TEST(SaveSerializer, ChecksumMatchesTheStandardCrc32) {
    // 0xCBF43926 is the well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(SaveSerializer::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveSerializer::Crc32(""), 0u);
}

TEST(SaveSerializer, TellsAFileOfANewerFormatFromADamagedOne) {
    const std::string good = SaveSerializer::Serialize(Profile{}, "Profile");
    const std::string body = good.substr(good.find('\n'));
    struct Case {
        std::string bytes;
        std::optional<int> version;
        bool newer;
    };
    // Version 0 can be read but is not newer; where no number can be read the version is nullopt,
    // and that must not count as newer either.
    const Case cases[] = {
        {good, SaveSerializer::kFormatVersion, false},
        {"FDSAVE 2 Profile 2 00000000" + body, 2, true},
        {"FDSAVE 0 Profile 2 00000000" + body, 0, false},
        {"FDSAVE x Profile", std::nullopt, false},
        {"garbage\n{}", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        EXPECT_EQ(SaveSerializer::FormatVersionOf(c.bytes), c.version);
        EXPECT_EQ(SaveSerializer::IsNewerFormat(c.bytes), c.newer);
    }
}
