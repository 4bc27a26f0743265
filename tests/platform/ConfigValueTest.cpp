/*
 * Puts one table of JSON values through ConfigValue and checks four typed reads of each. A read
 * that does not fit the value gives an empty optional, while the string read has an answer in
 * every row.
 */
#include <gtest/gtest.h>

#include "platform/RemoteConfigService.h"

using nlohmann::json;

TEST(ConfigValue, TypedReadsAnswerOnlyWhatTheValueReallyIs) {
    struct Case {
        json raw;
        std::optional<bool> b;
        std::optional<int64_t> l;
        std::optional<double> d;
        std::string s;
    };
    // The number 0 reads as false, but 7 has no boolean reading. 3.0 is whole and reads as 3,
    // while 2.5 has no long reading. 4294967301 is 2^32 + 5, so a read cut to 32 bits would give
    // 5.
    const Case cases[] = {
        {true, true, std::nullopt, std::nullopt, "true"},
        {0, false, 0, 0.0, "0"},
        {7, std::nullopt, 7, 7.0, "7"},
        {4294967301LL, std::nullopt, 4294967301LL, 4294967301.0, "4294967301"},
        {2.5, std::nullopt, std::nullopt, 2.5, "2.5"},
        {3.0, std::nullopt, 3, 3.0, "3.0"},
        {"true", true, std::nullopt, std::nullopt, "true"},
        {"off", false, std::nullopt, std::nullopt, "off"},
        {"180", std::nullopt, 180, 180.0, "180"},
        {"0.04", std::nullopt, std::nullopt, 0.04, "0.04"},
        {"12abc", std::nullopt, std::nullopt, std::nullopt, "12abc"},
        {json::object({{"listVersions", json::array()}}), std::nullopt, std::nullopt, std::nullopt,
         R"({"listVersions":[]})"},
    };
    for (const Case& c : cases) {
        ConfigValue v(c.raw, ConfigValue::Source::Remote);
        EXPECT_EQ(v.BooleanValue(), c.b) << c.raw;
        EXPECT_EQ(v.LongValue(), c.l) << c.raw;
        EXPECT_EQ(v.DoubleValue(), c.d) << c.raw;
        EXPECT_EQ(v.StringValue(), c.s) << c.raw;
    }
}
