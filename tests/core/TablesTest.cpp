#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/OccupiedCountConfig.h"
#include "core/TileShapArr.h"
#include "core/TilesShape.h"
#include "engine/core/Random.h"

namespace {

TEST(TilesShape, ParsesToBoolAndIntGrids) {
    TilesShape s = TilesShape::FromText({"##.", ".##"});
    EXPECT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.ColCount(), 3);
    EXPECT_EQ(s.TrueCount(), 4);
    BoolGrid b = s.ParseTo2DArr();
    EXPECT_TRUE(b(0, 0));
    EXPECT_FALSE(b(0, 2));
    IntGrid i = s.ParseTo2DArrInt();
    EXPECT_EQ(i, IntGrid::FromRows({{0, 0, -1}, {-1, 0, 0}}));
}

TEST(TilesShape, JsonRoundTripAndShortRows) {
    auto j = nlohmann::json::parse(R"({"rows":[{"cols":[true,false,true]},{"cols":[true]}]})");
    TilesShape s = j.get<TilesShape>();
    // A short row reads as holes.
    EXPECT_EQ(s.ParseTo2DArrInt(), IntGrid::FromRows({{0, -1, 0}, {0, -1, -1}}));
    EXPECT_EQ(nlohmann::json(s).get<TilesShape>().ParseTo2DArr(), s.ParseTo2DArr());
    // A fresh row holds one hole.
    EXPECT_EQ(TilesShape::Cols{}.cols, std::vector<bool>{false});
}

TEST(TileShapArr, GetRandomDrawsEveryMemberAndSurvivesAnEmptyBucket) {
    TileShapArr bucket;
    EXPECT_EQ(bucket.GetRandom().RowCount(), 0);
    bucket.tilesShapes = {TilesShape::FromText({"#"}), TilesShape::FromText({"##"}),
                          TilesShape::FromText({"###"})};
    Random::InitState(7);
    int seen[4] = {};
    for (int i = 0; i < 300; ++i) seen[bucket.GetRandom().ColCount()]++;
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

TEST(OccupiedCountConfig, DictionaryKeepsArrayOrderAndAddsMinusOne) {
    auto c =
        nlohmann::json::parse(
            R"({"occupiedDatas":[{"vacantCount":0,"occupiedCount":6},{"vacantCount":4,"occupiedCount":10},{"vacantCount":4,"occupiedCount":99}]})")
            .get<OccupiedCountConfig>();
    ASSERT_EQ(c.occupiedDatas.size(), 3u);
    auto dic = OccupiedCountConfig::ToDictionary(c.occupiedDatas);
    EXPECT_EQ(dic.at(0), 6);
    EXPECT_EQ(dic.at(4), 10);  // the first of a repeated key wins
    EXPECT_EQ(dic.at(-1), 0);
    EXPECT_EQ(dic.size(), 3u);
    EXPECT_TRUE(nlohmann::json::parse("[]").get<OccupiedCountConfig>().occupiedDatas.empty());
}

}  // namespace
