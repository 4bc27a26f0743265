/*
 * Checks the starting boards that RandomStart fills with grass and coloured tiles in mirrored
 * pairs. Most tests seed the shared Random, fill an empty grid through StartBoard and judge the
 * result with Count or Symmetric. Seeding has to come before Fill, since the draws depend on the
 * generator's state. Rules that must hold for whatever is drawn are tried over many seeds.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/RandomStart.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

struct Counts {
    int grass = 0, tiles = 0;
    std::map<int, int> byValue;
};

// A cell of -1 is grass, 0 is empty and a positive number is a tile's colour value.
Counts Count(const IntGrid& g) {
    Counts k;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            if (g(r, c) == -1) k.grass++;
            if (g(r, c) > 0) k.tiles++, k.byValue[g(r, c)]++;
        }
    return k;
}

// Compares each cell with its partner, either across the vertical middle line or through the
// centre point. On an 8 x 8 board, (1, 2) pairs with (1, 5) in the first case and with (6, 5) in
// the second.
bool Symmetric(const IntGrid& g, bool leftRight) {
    const int R = g.rows(), C = g.cols();
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const int mr = leftRight ? r : R - 1 - r, mc = C - 1 - c;
            if (g(r, c) != g(mr, mc)) return false;
        }
    return true;
}

IntGrid StartBoard(uint32_t seed, RandomStart rs, int R = 8, int C = 8) {
    Random::InitState(seed);
    IntGrid g(R, C, 0);
    rs.Fill(g);
    return g;
}

TEST(RandomStart, GrassAndTilesComeInMirroredPairs) {
    bool sawLeftRight = false, sawPoint = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        IntGrid g = StartBoard(seed, {.vacantTile = 6, .occupied = 8, .colorCount = 5});
        const bool lr = Symmetric(g, true), pt = Symmetric(g, false);
        EXPECT_TRUE(lr || pt) << "seed " << seed;
        // A board can happen to have both symmetries, so only one that shows a single kind counts
        // as evidence for it.
        sawLeftRight |= lr && !pt;
        sawPoint |= pt && !lr;
        Counts k = Count(g);
        EXPECT_EQ(k.grass, 6);
        EXPECT_EQ(k.tiles, 8);
        for (int i = 0; i < 8; ++i) {  // never on the outer ring
            for (int edge : {0, 7}) {
                // Grass is allowed on the ring, so the test is for no positive value, not for an
                // empty cell.
                EXPECT_LE(g(edge, i), 0);
                EXPECT_LE(g(i, edge), 0);
            }
        }
    }
    EXPECT_TRUE(sawLeftRight);
    EXPECT_TRUE(sawPoint);
}

// Tiles are laid two at a time and the colour advances per pair. Twelve tiles make six pairs,
// coloured 1, 2, 3, 4, 1, 2, which gives four tiles each of 1 and 2 and two each of 3 and 4.
TEST(RandomStart, GrassCountIsEvenAndTilesCycleColours) {
    struct Case {
        int vacant, occupied, colours;
        int grass;
        std::map<int, int> byValue;
    } cases[] = {
        {0, 0, 5, 0, {}},
        {1, 0, 5, 0, {}},
        {5, 0, 5, 4, {}},
        // Colour count 3 still cycles through four values, 9 through six.
        {0, 12, 3, 0, {{1, 4}, {2, 4}, {3, 2}, {4, 2}, {5, 0}}},
        {0, 16, 9, 0, {{1, 4}, {2, 4}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 0}}},
        {0, 7, 6, 0, {{1, 2}, {2, 2}, {3, 2}}},  // odd counts round down to pairs
    };
    for (const auto& k : cases) {
        for (uint32_t seed : {3u, 11u}) {
            Counts got = Count(StartBoard(
                seed, {.vacantTile = k.vacant, .occupied = k.occupied, .colorCount = k.colours}));
            EXPECT_EQ(got.grass, k.grass) << k.vacant;
            // Looking up a colour that was never placed yields 0, so an entry such as {5, 0}
            // checks that the colour is absent.
            for (auto [v, n] : k.byValue) EXPECT_EQ(got.byValue[v], n) << "value " << v;
        }
    }
}

TEST(RandomStart, TutorialBoardGetsGrassButNoTiles) {
    Counts k = Count(
        StartBoard(5, {.vacantTile = 4, .occupied = 10, .colorCount = 5, .isShowTutorial = true}));
    EXPECT_EQ(k.grass, 4);
    EXPECT_EQ(k.tiles, 0);
}

// Twenty grass cells take ten of the left half. Even if all ten fall among its 18 inner cells,
// eight remain, just enough for the eight tile pairs, so the full total must be reached.
TEST(RandomStart, StartingTilesNeverLandOnGrassOfTheLeftHalf) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        IntGrid g = StartBoard(seed, {.vacantTile = 20, .occupied = 16, .colorCount = 6});
        Counts k = Count(g);
        EXPECT_EQ(k.grass + k.tiles, 20 + 16) << "seed " << seed;  // nothing overwritten
    }
}

TEST(RandomStart, OversizedCountsStopEarlyInsteadOfCrashing) {
    // 8 x 8: the left half has 32 cells, the inner left half 18.
    IntGrid all = StartBoard(9, {.vacantTile = 200, .occupied = 0, .colorCount = 5});
    // Each left cell brings its mirror: 32 pairs fill all 64 cells, and the 18 inner ones give at
    // most 36 tiles.
    EXPECT_EQ(Count(all).grass, 64);
    IntGrid crowded = StartBoard(9, {.vacantTile = 0, .occupied = 200, .colorCount = 5});
    EXPECT_EQ(Count(crowded).tiles, 36);
    IntGrid both = StartBoard(9, {.vacantTile = 40, .occupied = 60, .colorCount = 5});
    EXPECT_EQ(Count(both).grass, 40);
    for (int r = 1; r < 7; ++r)  // every free inner cell took a tile
        for (int c = 1; c < 4; ++c) EXPECT_NE(both(r, c), 0) << r << "," << c;
    // Tiny boards have no inner cells at all.
    IntGrid tiny = StartBoard(9, {.vacantTile = 4, .occupied = 10, .colorCount = 5}, 2, 3);
    EXPECT_EQ(Count(tiny).tiles, 0);
    // The left half of a 2 x 3 board is one column of two cells, so two pairs use up both outer
    // columns.
    EXPECT_EQ(Count(tiny).grass, 4);  // the middle column never takes grass
}

TEST(RandomStart, OddWidthLeavesTheMiddleColumnAlone) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        IntGrid g = StartBoard(seed, {.vacantTile = 30, .occupied = 30, .colorCount = 5}, 7, 7);
        // With seven columns, column 3 is its own mirror and has no partner to pair with, however
        // much is requested.
        for (int r = 0; r < 7; ++r) EXPECT_EQ(g(r, 3), 0) << "seed " << seed;
    }
}

// Fill keeps a hole that is already in the grid. Three pairs are drawn: if one of them covers (0,
// 0) the total is 6, otherwise the hole adds one and makes 7.
TEST(RandomStart, ShapeHolesCountAmongTheGrass) {
    Random::InitState(2);
    IntGrid g(6, 6, 0);
    g(0, 0) = -1;
    RandomStart{.vacantTile = 6, .occupied = 0, .colorCount = 5}.Fill(g);
    Counts k = Count(g);
    EXPECT_GE(k.grass, 6);
    EXPECT_LE(k.grass, 7);  // the hole may or may not be drawn again
}

}  // namespace
