/*
 * Checks the small data tables behind the board and its pieces: the integer grid, shapes read from
 * text or JSON, the random pick from a bucket of shapes, and the table of occupied counts. Shapes
 * turn into grids, so the shape tests compare against grids built from rows. The tests use plain
 * values and need no scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "progress/OccupiedCountConfig.h"
#include "progress/TileShapArr.h"
#include "progress/TilesShape.h"

using namespace engine;

namespace {

TEST(Grid, SizesAreCountedInSizeTAndNeverWrap) {
    // Products past INT_MAX, as a saved 46,340 x 46,341 board would ask for.
    EXPECT_EQ(IntGrid::CellCount(46341, 46341), size_t{46341} * 46341);
    // 2^15 * 2^17 is 2^32, which a 32-bit product would turn into 0, making a huge board look like
    // an empty one.
    EXPECT_EQ(IntGrid::CellCount(32768, 131072), size_t{1} << 32);
    EXPECT_EQ(IntGrid::CellCount(0, 1 << 30), 0u);
    EXPECT_THROW(IntGrid(-1, 4), std::length_error);
    EXPECT_THROW(IntGrid(4, -1), std::length_error);
    IntGrid g(3, 5, 7);
    g(2, 4) = 9;
    EXPECT_EQ(g.ToRows()[2], (std::vector<int>{7, 7, 7, 7, 9}));
}

TEST(TilesShape, ParsesToBoolAndIntGrids) {
    TilesShape s = TilesShape::FromText({"##.", ".##"});
    EXPECT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.ColCount(), 3);
    EXPECT_EQ(s.TrueCount(), 4);
    BoolGrid b = s.ParseTo2DArr();
    EXPECT_TRUE(b(0, 0));
    EXPECT_FALSE(b(0, 2));
    IntGrid i = s.ParseTo2DArrInt();
    // In the integer form a filled cell is 0 and a hole is -1, so the 0 here doesn't mean false.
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
    // A fixed seed makes the 300 draws the same on each run. The shapes are 1, 2 and 3 columns
    // wide, so the column count tells which one was drawn and serves as the index.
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
    // Four keys are offered, 0, 4, 4 and the added -1, and three remain because the second 4 with
    // its 99 is dropped.
    auto dic = OccupiedCountConfig::ToDictionary(c.occupiedDatas);
    EXPECT_EQ(dic.at(0), 6);
    EXPECT_EQ(dic.at(4), 10);  // the first of a repeated key wins
    EXPECT_EQ(dic.at(-1), 0);
    EXPECT_EQ(dic.size(), 3u);
    // A bare array in place of the object reads as a table without entries and doesn't throw.
    EXPECT_TRUE(nlohmann::json::parse("[]").get<OccupiedCountConfig>().occupiedDatas.empty());
}

}  // namespace
