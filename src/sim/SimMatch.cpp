#include "sim/SimMatch.h"

#include <algorithm>
#include <array>

#include "core/BoardRules.h"
#include "core/DropPlanner.h"
#include "core/GoalConfigs.h"
#include "core/HolderBar.h"
#include "core/PieceColours.h"
#include "core/RandomStart.h"
#include "engine/core/Random.h"
#include "progress/LevelQuotas.h"
#include "progress/ScoreManager.h"

using namespace engine;

namespace {

constexpr int kTraySlots = 3;

uint64_t Mix(uint64_t x) {
    // splitmix64's finaliser: neighbouring inputs give unrelated seeds.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// One tray slot: the piece's tiles in their current orientation and its quarter turns.
struct Slot {
    IntGrid grid;
    int turns = 0;
    bool active() const { return !grid.empty(); }
};

class Match {
  public:
    Match(const SimTables& t, const SimMatchSpec& spec) : t_(t), spec_(spec) {}
    SimMatchResult Play();

  private:
    void SetUpLevel();
    void DealTray();
    bool Fits(const IntGrid& g) const { return BoardRules::FirstFit(board_, g).has_value(); }
    bool AnyFits() const;
    void Turn(Slot& s);
    void Drop(Slot& s, Vector2Int anchor);
    void Revive();

    const SimTables& t_;
    const SimMatchSpec& spec_;
    GameStatModel stat_;
    DistributionGroup sizes_;
    std::array<DistributionGroup, 5> colourCounts_;
    DistributionGroup colours_;
    IntGrid board_;
    int vacantCount_ = 0;
    std::array<Slot, kTraySlots> tray_;
    int remain_ = 0;
    int freeRotates_ = 0;
    int goal_ = 0;
    SimMatchResult result_;
    bool complete_ = false;
    // Scratch kept for the whole match.
    std::vector<int> colourScratch_, spreadScratch_;
    BoardRules::CellList placed_, group_;
    BoolGrid seen_;
    std::vector<DropPlanner::Piece> pieces_;
};

void Match::SetUpLevel() {
    const auto& entries = t_.levels[static_cast<int>(spec_.table)].gameStatEntitys;
    const int index = std::clamp(spec_.level - 1, 0, static_cast<int>(entries.size()) - 1);
    stat_ = entries[index].ParseToModel();
    sizes_ = DistributionGroup(stat_.TCB);
    for (int i = 0; i < 5; ++i) colourCounts_[i] = DistributionGroup(stat_.CRB[i]);
    // A level just entered: nothing lost on it yet, so only the discount makes the last
    // colour rarer.
    colours_ = DistributionGroup(LevelQuotas::ColourTargets(
        stat_.Color_count, LevelQuotas::Discount(t_.discounts, index + 1)));
    goal_ = GoalConfigs::DrawGoal(t_.goals, index + 1);

    board_ = t_.board;
    RandomStart start;
    start.vacantTile = stat_.Vacant_tile;
    start.colorCount = stat_.Color_count;
    auto it = t_.occupied.find(stat_.Vacant_tile);
    start.occupied = it == t_.occupied.end() ? 0 : it->second;
    start.Fill(board_);
    vacantCount_ = 0;  // holes of the shape count as grass, as on the board
    for (int r = 0; r < board_.rows(); ++r)
        for (int c = 0; c < board_.cols(); ++c) vacantCount_ += board_(r, c) == -1;
    seen_ = BoolGrid(board_.rows(), board_.cols(), 0);
    freeRotates_ = t_.freeRotatePerMatch;
}

void Match::DealTray() {
    remain_ = kTraySlots;
    for (Slot& s : tray_) {
        const int size = LevelQuotas::DealPiece(sizes_, colourCounts_, colours_, colourScratch_);
        const TilesShape& shape = t_.shapes[size - 1].GetRandom();
        s.grid = ColourPiece(shape.ParseTo2DArr(), size, colourScratch_);
        s.turns = 0;
    }
}

bool Match::AnyFits() const {
    for (const Slot& s : tray_)
        if (s.active() && Fits(s.grid)) return true;
    return false;
}

void Match::Turn(Slot& s) {
    // As a piece's rotate button: the first turn costs a rotate, the fourth gives it back.
    s.grid = RotatedClockwise(s.grid);
    s.turns = (s.turns + 1) % 4;
    if (s.turns == 0) freeRotates_ += 1;
    if (s.turns == 1) freeRotates_ -= 1;
}

void Match::Drop(Slot& s, Vector2Int a) {
    placed_.clear();
    for (int i = 0; i < s.grid.rows(); ++i)
        for (int j = 0; j < s.grid.cols(); ++j)
            if (s.grid(i, j) > 0) {
                board_(a.x + i, a.y + j) = s.grid(i, j);
                placed_.push_back({a.x + i, a.y + j});
            }
    seen_.Fill(0);
    int groups = 0, sum = 0;
    BoardRules::ClearGroups(
        board_, placed_, seen_, group_, [&](int, const BoardRules::CellList& g) {
            sum += ScoreManager::GroupPoints(t_.matchPoint, static_cast<int>(g.size()));
            groups += 1;
        });
    result_.drops += 1;
    if (groups > 0) {
        // A combo multiplies the drop's points by its number of groups; then the goal,
        // then one more cell of grass.
        result_.score += groups * sum;
        if (!complete_ && !spec_.endless && goal_ - result_.score <= 0) complete_ = true;
        if (vacantCount_ > 0) {
            const int k = HolderBar::PickSpreadCell(board_, spreadScratch_);
            if (k >= 0) {
                board_(k / board_.cols(), k % board_.cols()) = -1;
                vacantCount_ += 1;
            }
        }
    }
    // A turned piece that lands settles its rotate from the free balance only: the
    // simulated player owns no rotates, so the balance never goes below zero.
    s.grid = IntGrid{};
    s.turns = 0;
    if (--remain_ <= 0) DealTray();
}

void Match::Revive() {
    result_.revives += 1;
    const HolderBar::ReviveSquare sq = HolderBar::PickReviveSquare(board_.rows(), board_.cols());
    for (int r = sq.row; r < sq.row + sq.rows; ++r)
        for (int c = sq.col; c < sq.col + sq.cols; ++c) {
            if (board_(r, c) == -1) vacantCount_ -= 1;
            board_(r, c) = 0;
        }
}

SimMatchResult Match::Play() {
    SetUpLevel();
    DealTray();
    result_.goal = goal_;
    while (result_.drops < spec_.maxDrops) {
        pieces_.resize(kTraySlots);
        for (int k = 0; k < kTraySlots; ++k) {
            pieces_[k].grid = tray_[k].grid;
            pieces_[k].canRotate = tray_[k].turns != 0 || freeRotates_ > 0;
        }
        auto plan = spec_.player == SimPlayer::Greedy
                        ? DropPlanner::Choose(board_, pieces_)
                        : DropPlanner::ChooseWithSlips(board_, pieces_, spec_.slipRate);
        if (!plan) break;  // nothing fits even turned (after a revive): the player gives up
        Slot& s = tray_[plan->slot];
        for (int i = 0; i < plan->turns; ++i) Turn(s);
        Drop(s, plan->anchor);
        if (complete_) {
            result_.won = true;
            break;
        }
        // Out of space: only the pieces as they stand count, as in the match.
        if (!AnyFits()) {
            if (result_.revives >= spec_.revivesPerMatch) break;
            Revive();
        }
    }
    return result_;
}

}  // namespace

const char* SimPlayerName(SimPlayer p) {
    return p == SimPlayer::Greedy ? "greedy" : "weak";
}

uint32_t SimMatchSeed(const SimMatchSpec& spec) {
    uint64_t h = Mix(static_cast<uint64_t>(spec.level));
    h = Mix(h ^ static_cast<uint64_t>(spec.table));
    h = Mix(h ^ static_cast<uint64_t>(spec.player));
    h = Mix(h ^ static_cast<uint64_t>(spec.index));
    return static_cast<uint32_t>(h ^ (h >> 32));
}

SimMatchResult PlaySimMatch(const SimTables& tables, const SimMatchSpec& spec) {
    Random::InitState(SimMatchSeed(spec));
    return Match(tables, spec).Play();
}
