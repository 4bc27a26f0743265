/*
 * Grows grass over the board and takes it away again, reading the result from the board's integer
 * grid, where -1 is grass. The first tests call the spread directly or test its cell picker on
 * small grids; the scoring fixture adds a score manager and a tray so that a dragged piece sets
 * the spread off. The revive tests check first how the freed square is placed for a board size,
 * then what a revive does to grass, tiles and match state.
 */
#include <set>

#include "engine/ui/Image.h"
#include "progress/ScoreManager.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class GrassTest : public BoardTest {
  protected:
    // The board's grass cells as (row, col) pairs.
    std::set<std::pair<int, int>> Grass() const {
        std::set<std::pair<int, int>> out;
        const IntGrid& g = board->HoldersDataInt();
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                if (g(r, c) == -1) out.insert({r, c});
        return out;
    }
    static bool TouchesAny(std::pair<int, int> cell, const std::set<std::pair<int, int>>& grass) {
        // Diagonal neighbours do not count. Positions off the board are simply not in the set, so
        // the edges need no bounds check.
        const auto [r, c] = cell;
        return grass.count({r + 1, c}) || grass.count({r - 1, c}) || grass.count({r, c + 1}) ||
               grass.count({r, c - 1});
    }
    // Passed by the tests that call SpreadVacantTile themselves, without a drop.
    const std::vector<ScoreEffectParam> oneGroup{{3, 1, {}}};
};

TEST_F(GrassTest, EachSpreadTurnsOneCellNextToExistingGrass) {
    // The two notations are opposite: in a board shape '#' is a usable cell and '.' a hole that
    // starts as grass, while in Rows '#' is grass and '.' an empty cell. This board starts with
    // grass at (7, 7) alone.
    MakeBoard({"########", "########", "########", "########", "########", "########", "########",
               "#######."});
    // The tile 2 stands directly above the grass corner, so the spread can also land on an
    // occupied cell.
    Paint(Rows({"........", "........", "........", "........", "........", "........", "......12",
                "........"}));
    for (int i = 1; i <= 12; ++i) {
        // The grass is copied before the spread, since the new cell is found as the one missing
        // from the earlier set and must touch that earlier grass, not itself.
        const auto before = Grass();
        board->SpreadVacantTile(oneGroup);
        const auto after = Grass();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(board->VacantCount(), static_cast<int>(after.size()));
        for (const auto& cell : after) {
            if (!before.count(cell)) {
                EXPECT_TRUE(TouchesAny(cell, before)) << i;
            }
        }
    }
    // Tiles standing where grass grew go once the grass has grown in.
    Frames(90);
    for (const auto& [r, c] : Grass()) {
        HolderTile* h = board->HolderAt(r, c);
        EXPECT_EQ(h->Tile(), nullptr);
        EXPECT_TRUE(h->imgVacant->enabled());
        EXPECT_FLOAT_EQ(h->imgVacant->color().a, 1.f);
    }
}

TEST_F(GrassTest, ABoardWithoutGrassNeverGrowsAny) {
    MakeBoard8();
    // Grass grows from existing grass, so without a first cell twenty spreads change nothing.
    for (int i = 0; i < 20; ++i) board->SpreadVacantTile(oneGroup);
    EXPECT_EQ(board->VacantCount(), 0);
    EXPECT_TRUE(Grass().empty());
}

TEST_F(GrassTest, TheSpreadDrawsEvenlyAmongTheCellsBesideGrass) {
    // Grass in the middle of a 3 x 3: only the four edge cells qualify, the corners never.
    const IntGrid cells = Rows({"...", ".#.", "..."});
    std::vector<int> scratch;
    std::map<int, int> hits;
    constexpr int kDraws = 4000;
    // The picker returns row times columns plus column: in this grid 1 is (0, 1), 3 is (1, 0), 5
    // is (1, 2) and 7 is (2, 1).
    for (int i = 0; i < kDraws; ++i) hits[HolderBar::PickSpreadCell(cells, scratch)] += 1;
    // Counted before the loop below, because indexing the map with a missing key would add that
    // key.
    EXPECT_EQ(hits.size(), 4u);
    // An even draw gives about 1000 hits a cell. The standard deviation is near 27, so a margin of
    // 200 leaves room for chance but not for a lopsided draw.
    for (int k : {1, 3, 5, 7}) {
        EXPECT_GT(hits[k], kDraws / 4 - 200) << k;
        EXPECT_LT(hits[k], kDraws / 4 + 200) << k;
    }
    // A board that is all grass, or has none, offers nothing.
    EXPECT_EQ(HolderBar::PickSpreadCell(Rows({"##", "##"}), scratch), -1);
    EXPECT_EQ(HolderBar::PickSpreadCell(Rows({"12", ".."}), scratch), -1);
}

TEST_F(GrassTest, GrassCellsAreListedRowByRow) {
    MakeBoard({"#.##", "####", ".##."});
    // Starts as a non-null address so that the null check at the end proves GetTilesVacant wrote
    // to it.
    PoolElem* fx = reinterpret_cast<PoolElem*>(this);  // must be overwritten
    const std::vector<HolderTile*> cells = board->GetTilesVacant(fx);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], board->HolderAt(0, 1));
    EXPECT_EQ(cells[1], board->HolderAt(2, 0));
    EXPECT_EQ(cells[2], board->HolderAt(2, 3));
    EXPECT_EQ(fx, nullptr);  // no spread yet
}

// The score on the board: scoring drops spread grass through the real pointer path.
class ScoringGrassTest : public GrassTest {
  protected:
    // The base set-up runs first because the score object is placed under the canvas. The points
    // are filled in while that object is inactive, and board and tray follow once it is on.
    void SetUp() override {
        GrassTest::SetUp();
        GameObject* go = GameObject::Create("ScoreManager", canvas);
        go->SetActive(false);
        score = go->AddComponent<ScoreManager>();
        score->matchPoint = {10, 20, 30, 40, 50};
        go->SetActive(true);
        MakeBoard({"########", "########", "########", "########", "########", "########",
                   "########", "#######."});
        MakeTray();
        Frames(2);
    }
    ScoreManager* score = nullptr;
};

TEST_F(ScoringGrassTest, ADropClearingThreeGroupsSpreadsOneCell) {
    // Dropping 1, 2, 3 into the top row completes three columns of three equal tiles. Nine tiles
    // at 10 points make 90, yet the drop counts as one match and grows one cell, taking the grass
    // from 1 to 2.
    Paint(Rows({"........", "123.....", "123.....", "........", "........", "........", "........",
                "........"}));
    Piece(0, Rows({"123"}));
    DragPiece(0, 0, 0);
    EXPECT_EQ(score->MatchCount(), 1);
    EXPECT_EQ(score->Score(), 3 * (10 + 10 + 10));
    EXPECT_EQ(board->VacantCount(), 2);
    // The only grass was the corner: the new cell is beside it.
    auto grass = Grass();
    grass.erase({7, 7});
    ASSERT_EQ(grass.size(), 1u);
    EXPECT_TRUE(TouchesAny(*grass.begin(), {{7, 7}}));
}

TEST_F(ScoringGrassTest, ADropThatClearsNothingSpreadsNothing) {
    // Two different tiles on an empty part of the board form no group, so the grass stays at the
    // one corner cell.
    Piece(0, Rows({"12"}));
    DragPiece(0, 3, 3);
    EXPECT_EQ(score->MatchCount(), 0);
    EXPECT_EQ(board->VacantCount(), 1);
}

// Revives: the square's place and size by board size.
struct SquareCase {
    int rows, cols;
    int maxRow, maxCol;  // largest top-left corner
    int side_r, side_c;  // the square's extent
};
// The case's name in CTest and in failures (otherwise gtest prints the raw bytes).
void PrintTo(const SquareCase& k, std::ostream* os) {
    *os << k.rows << "x" << k.cols;
}

class ReviveSquareTest : public ::testing::TestWithParam<SquareCase> {};

// A side of the square is four cells, or the whole board side if that is shorter. On 8 rows the
// top row runs from 0 to 3, so the square ends at row 6 at the latest and leaves row 7 alone. With
// four rows or fewer it starts at 0 and takes them all.
TEST_P(ReviveSquareTest, TheSquareStaysOnTheBoardAndOffItsLastRowAndColumn) {
    const SquareCase k = GetParam();
    Random::InitState(7);
    std::set<int> rowsSeen, colsSeen;
    for (int i = 0; i < 400; ++i) {
        const auto sq = HolderBar::PickReviveSquare(k.rows, k.cols);
        EXPECT_EQ(sq.rows, k.side_r);
        EXPECT_EQ(sq.cols, k.side_c);
        EXPECT_GE(sq.row, 0);
        EXPECT_GE(sq.col, 0);
        EXPECT_LE(sq.row + sq.rows, k.rows);
        EXPECT_LE(sq.col + sq.cols, k.cols);
        rowsSeen.insert(sq.row);
        colsSeen.insert(sq.col);
    }
    // The sets are sorted, so the last element is the largest. With no negative values, a size of
    // maximum plus one then proves that each start from 0 up to the maximum was drawn.
    EXPECT_EQ(*rowsSeen.rbegin(), k.maxRow);
    EXPECT_EQ(*colsSeen.rbegin(), k.maxCol);
    EXPECT_EQ(static_cast<int>(rowsSeen.size()), k.maxRow + 1);
    EXPECT_EQ(static_cast<int>(colsSeen.size()), k.maxCol + 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, ReviveSquareTest,
                         ::testing::Values(SquareCase{8, 8, 3, 3, 4, 4},
                                           SquareCase{4, 4, 0, 0, 4, 4},
                                           SquareCase{5, 9, 0, 4, 4, 4},
                                           SquareCase{3, 6, 0, 1, 3, 4},
                                           SquareCase{2, 2, 0, 0, 2, 2}));

TEST_F(GrassTest, AReviveFreesTheSquareWithItsGrassAndTilesAndResumesTheMatch) {
    // On five rows and columns the square always starts at the corner.
    MakeBoard({".###.", "##.##", "#.###", "###.#", "#####"});
    // The tiles are painted beside the five holes, not on them. Rows and columns 0 to 3 hold four
    // of the holes and seven tiles; the row of 3s lies below the square and has to survive.
    Paint(Rows({".12..", "34...", "...5.", "12...", "33333"}));
    ASSERT_EQ(board->VacantCount(), 5);
    game->SetIsGameOver(MatchEnd::OutOfSpace);
    board->Revive();
    EXPECT_EQ(game->ReviveTime(), 1);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(board->VacantCount(), 1);  // (0, 4) lies outside the square
    EXPECT_EQ(Text(board->HoldersDataInt()),
              (std::vector<std::string>{"....#", ".....", ".....", ".....", "33333"}));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(board->HolderAt(r, c)->Tile(), nullptr);
            EXPECT_FALSE(board->HolderAt(r, c)->imgVacant->enabled());
        }
    EXPECT_NE(board->HolderAt(4, 0)->Tile(), nullptr);
}

TEST_F(GrassTest, AReviveOnABoardSmallerThanTheSquareFreesWhatThereIs) {
    // With 2 rows and 3 columns the square shrinks to the whole board, so both holes and both
    // tiles go.
    MakeBoard({"#.#", ".##"});
    Paint(Rows({"1..", ".2."}));
    game->SetIsGameOver(MatchEnd::OutOfSpace);
    board->Revive();
    EXPECT_EQ(board->VacantCount(), 0);
    EXPECT_EQ(Text(board->HoldersDataInt()), (std::vector<std::string>{"...", "..."}));
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(game->ReviveTime(), 1);
}

}  // namespace
