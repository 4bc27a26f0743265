/*
 * Checks the authored level tables, starting tile counts, piece shapes and discount bands as plain
 * data, without playing a game. The fixture loads them into a DifficultyManager, and each test
 * walks the tables it exposes. Helpers reduce a level to comparable figures, and a piece to its
 * set of turned forms and a test of whether it hangs together. Sizes are stored from index 0, so
 * index k stands for pieces of k + 1 tiles.
 */
#include <set>

#include "progress/DifficultyManager.h"
#include "progress/OccupiedCountConfig.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {
// A hardness figure of one level: more colours, more grass, bigger and more mixed pieces.
struct Hardness {
    int colours;
    int grass;
    // The expected number of tiles in a piece, between 1 and 5 when the size chances add up to 1.
    float meanSize;
    float meanMix;  // distinct colours per tile, over all piece sizes
};

// TCB[k] weighs pieces of k + 1 tiles, and CRB[k][j] weighs j + 1 colours within that size. Equal
// chances of sizes 1 and 2 alone give a meanSize of 0.5 * 1 + 0.5 * 2 = 1.5. A two-tile piece with
// even chances of one or two colours has a mix of 0.5 * 1/2 + 0.5 * 2/2 = 0.75.
Hardness Measure(const GameStatEntity& e) {
    GameStatModel m = e.ParseToModel();
    Hardness h{e.Color_count, e.Vacant_tile, 0, 0};
    for (int k = 0; k < 5; ++k) {
        h.meanSize += m.TCB[k] * (k + 1);
        float mix = 0;
        for (size_t j = 0; j < m.CRB[k].size(); ++j) mix += m.CRB[k][j] * (j + 1) / (k + 1.0f);
        h.meanMix += m.TCB[k] * mix;
    }
    return h;
}

float Sum(const std::vector<float>& v) {
    float s = 0;
    for (float x : v) s += x;
    return s;
}

// Collects the four quarter turns in a set, so symmetric pieces give fewer entries: a 2 x 2 square
// gives one and a straight bar two. Mirror images are not added.
std::set<std::vector<std::vector<char>>> Orientations(const BoolGrid& g) {
    std::set<std::vector<std::vector<char>>> out;
    BoolGrid r = g;
    for (int i = 0; i < 4; ++i) {
        std::vector<std::vector<char>> rows = r.ToRows();
        out.insert(rows);
        r = RotatedClockwise(r);
    }
    return out;
}

// Flood fills from the last filled cell found and compares the cells reached with the total. Only
// neighbours along a side count, so tiles touching at a corner are not connected, and an empty
// grid is refused.
bool Connected(const BoolGrid& g) {
    int total = 0, sr = -1, sc = -1;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g(r, c)) ++total, sr = r, sc = c;
    if (total == 0) return false;
    std::vector<std::pair<int, int>> stack{{sr, sc}};
    BoolGrid seen(g.rows(), g.cols(), 0);
    seen(sr, sc) = 1;
    int reached = 0;
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        ++reached;
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            int nr = r + dr[i], nc = c + dc[i];
            if (g.Contains(nr, nc) && g(nr, nc) && !seen(nr, nc)) {
                // Marked when pushed, not when popped. Otherwise a cell could be stacked by two
                // neighbours and counted twice: a 2 x 2 square would reach 5 of 4 and fail.
                seen(nr, nc) = 1;
                stack.push_back({nr, nc});
            }
        }
    }
    return reached == total;
}
}  // namespace

class AuthoredData : public ProgressFixture {
  protected:
    // The object is switched off before the component is added, and the data is loaded by an
    // explicit call. If that call fails, the fatal assertion keeps the test body from running on
    // empty tables.
    void SetUp() override {
        ProgressFixture::SetUp();
        auto* go = GameObject::Create("difficulty");
        go->SetActive(false);
        d = go->AddComponent<DifficultyManager>();
        ASSERT_TRUE(d->LoadAuthoredData());
    }
    DifficultyManager* d = nullptr;
};

TEST_F(AuthoredData, EveryLevelTableIsLongAndWellFormed) {
    auto starting = OccupiedCountConfig::Load(OccupiedCountConfig::kDefaultFile);
    std::set<int> grassKeys;
    // The grass counts that have an entry of starting tiles. Every level's Vacant_tile must be
    // among them.
    for (auto& o : starting.occupiedDatas) grassKeys.insert(o.vacantCount);
    for (int t = 0; t < 5; ++t) {
        const auto& levels = d->gameStats[t].gameStatEntitys;
        ASSERT_GE(levels.size(), 100u) << t;
        EXPECT_EQ(levels.front().Color_count, 4) << t;
        int prevColours = 0, prevGrass = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const GameStatEntity& e = levels[i];
            SCOPED_TRACE("table " + std::to_string(t) + " level " + std::to_string(i + 1));
            EXPECT_EQ(e.Level, static_cast<int>(i + 1));
            GameStatModel m = e.ParseToModel();
            EXPECT_NEAR(Sum(m.TCB), 1.0f, 0.002f);
            // Starts at two tiles, so the colour row of single tiles is not held to a sum of 1.
            // The tolerance leaves room for rounded figures.
            for (int k = 1; k < 5; ++k) EXPECT_NEAR(Sum(m.CRB[k]), 1.0f, 0.002f) << k;
            // Never more distinct colours than the level has, for any size in play.
            for (int k = 0; k < 5; ++k)
                for (size_t j = 0; j < m.CRB[k].size(); ++j)
                    if (m.CRB[k][j] > 0) {
                        EXPECT_LE(static_cast<int>(j + 1), e.Color_count);
                    }
            // The largest size with a chance above zero. If only sizes 1 to 3 can occur,
            // Tile_count_max has to say 3.
            int largest = 0;
            for (int k = 0; k < 5; ++k)
                if (m.TCB[k] > 0) largest = k + 1;
            EXPECT_EQ(e.Tile_count_max, largest);
            EXPECT_GE(e.Color_count, prevColours);  // colours and grass never step back
            EXPECT_GE(e.Vacant_tile, prevGrass);
            EXPECT_EQ(e.Vacant_tile % 2, 0);
            EXPECT_TRUE(grassKeys.count(e.Vacant_tile))
                << "no starting tiles for " << e.Vacant_tile;
            prevColours = e.Color_count;
            prevGrass = e.Vacant_tile;
        }
        // A fifth colour is a wall on the 8 x 8 board (the simulator shows the win rate
        // falling off it), so the tables stay at four and grow their grass instead.
        EXPECT_EQ(levels.back().Color_count, 4) << t;
    }
    // Over its whole run the hardest table must end with strictly more grass than the easiest.
    EXPECT_GT(d->gameStats[0].gameStatEntitys.back().Vacant_tile,
              d->gameStats[4].gameStatEntitys.back().Vacant_tile);
}

TEST_F(AuthoredData, TheFiveTablesDifferConsistentlyInDifficulty) {
    // gameStats: 0 very hard, 1 hard, 2 medium, 3 easy, 4 very easy.
    const size_t n = d->gameStats[0].gameStatEntitys.size();
    // One shared length lets the same index be read from every table below.
    for (int t = 0; t < 4; ++t) ASSERT_EQ(d->gameStats[t + 1].gameStatEntitys.size(), n);
    for (size_t i = 0; i < n; ++i) {
        // Compares each table with the next harder one. Four neighbouring pairs are enough to
        // order all five tables.
        for (int t = 4; t > 0; --t) {
            Hardness easier = Measure(d->gameStats[t].gameStatEntitys[i]);
            Hardness harder = Measure(d->gameStats[t - 1].gameStatEntitys[i]);
            SCOPED_TRACE("level " + std::to_string(i + 1) + " table " + std::to_string(t - 1));
            EXPECT_GE(harder.colours, easier.colours);
            EXPECT_GE(harder.grass, easier.grass);
            // The small allowance keeps float rounding in the weighted sums from failing two equal
            // levels.
            EXPECT_GE(harder.meanSize + 1e-4f, easier.meanSize);
            EXPECT_GE(harder.meanMix + 1e-4f, easier.meanMix);
        }
    }
    // And the gap is real, not a tie: the tables' last levels differ in pieces.
    for (int t = 4; t > 0; --t)
        EXPECT_GT(Measure(d->gameStats[t - 1].gameStatEntitys[n / 2]).meanMix,
                  Measure(d->gameStats[t].gameStatEntitys[n / 2]).meanMix + 0.005f);
}

TEST_F(AuthoredData, ShapeBucketsHoldEveryOrientationOfTheirPieces) {
    ASSERT_EQ(d->tileShapes.size(), 5u);
    const size_t fixedCounts[] = {1, 2, 6, 19};  // every fixed polyomino of 1 to 4 tiles
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("size " + std::to_string(k));
        const auto& bucket = d->tileShapes[k - 1].tilesShapes;
        ASSERT_FALSE(bucket.empty());
        // Exact counts are known here for up to four tiles. The bucket of five is held only to the
        // other checks: not empty, no repeats, and each shape well formed.
        if (k <= 4) {
            EXPECT_EQ(bucket.size(), fixedCounts[k - 1]);
        }
        // A set of the grids drops repeats, so a smaller size than the bucket's means a shape was
        // entered twice. It also serves the lookup of turned pieces below.
        std::set<std::vector<std::vector<char>>> all;
        for (const TilesShape& s : bucket) all.insert(s.ParseTo2DArr().ToRows());
        EXPECT_EQ(all.size(), bucket.size()) << "a shape is listed twice";
        for (const TilesShape& s : bucket) {
            BoolGrid g = s.ParseTo2DArr();
            EXPECT_EQ(s.TrueCount(), k);
            EXPECT_TRUE(Connected(g));
            // Each outer row and column needs a filled cell. With an empty margin, the same piece
            // could be listed again as a different grid and pass the duplicate check.
            bool top = false, bottom = false, left = false, right = false;
            for (int c = 0; c < g.cols(); ++c) top |= g(0, c), bottom |= g(g.rows() - 1, c);
            for (int r = 0; r < g.rows(); ++r) left |= g(r, 0), right |= g(r, g.cols() - 1);
            EXPECT_TRUE(top && bottom && left && right) << "the box is not tight";
            // A turned piece is always a shape the game could also have dealt.
            for (const auto& o : Orientations(g)) EXPECT_TRUE(all.count(o));
        }
    }
}

// The bands must join without gap or overlap, so one covering levels 1 to 10 has to be followed by
// one starting at 11. Discounts may stay level or fall but not rise, and the last band must reach
// the final level.
TEST_F(AuthoredData, TheDiscountTableCoversEveryLevelGently) {
    const auto& bands = d->lastColorDiscountConfigsDefault.lastColorDiscountConfigs;
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().lvlFrom, 1);
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_LE(bands[i].lvlFrom, bands[i].lvlTo);
        if (i > 0) {
            EXPECT_EQ(bands[i].lvlFrom, bands[i - 1].lvlTo + 1);
            EXPECT_LE(bands[i].discount, bands[i - 1].discount);
        }
        EXPECT_GE(bands[i].discount, 0);
        EXPECT_LT(bands[i].discount, 0.23f);  // below the cap of four colours
    }
    EXPECT_GE(bands.back().lvlTo, static_cast<int>(d->gameStats[0].gameStatEntitys.size()));
}
