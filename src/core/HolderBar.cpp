/*
 * Builds the board from its authored shape, fills it from a saved match or a random start, and
 * carries out drops, grass growth and revives on it. Two grids of the same size go together:
 * holdersDataInt holds the values (above 0 a tile, 0 a free cell, -1 grass) and holdersDataCom the
 * cell objects that show them. A drop passes through CheckHoldersBoard, which finds the anchor and
 * lights the cells, and then SetTilesAndScore, which writes the tiles and clears groups. Code that
 * changes a cell must keep both grids in step, and vacantCount too whenever a -1 comes or goes.
 */
#include "core/HolderBar.h"

#include <algorithm>

#include "core/BoardRules.h"
#include "core/CreateGroupZone.h"
#include "core/DropHooks.h"
#include "core/GroupTiles.h"
#include "core/HolderTile.h"
#include "core/InGameState.h"
#include "core/MatchStats.h"
#include "core/RandomStart.h"
#include "core/SingleTile.h"
#include "core/ThemeManager.h"
#include "core/TutorialGate.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "progress/DifficultyManager.h"
#include "progress/EffectManager.h"
#include "progress/PoolElem.h"
#include "progress/RemoteConfigManager.h"
#include "progress/RowInt.h"
#include "progress/SaveGameManager.h"

using namespace engine;

namespace {

// The largest authored piece, as the side of a square that holds it in any orientation.
int LargestPieceSide(int fallback) {
    // The larger of rows and columns counts because a quarter turn swaps them: a 2 x 3 piece needs
    // a side of 3. The fallback also serves when no shape has been authored, since a side of 0
    // would leave no room for any piece.
    if (!DifficultyManager::IsAlive()) return fallback;
    int side = 0;
    for (const TileShapArr& bucket : DifficultyManager::instance->tileShapes)
        for (const TilesShape& shape : bucket.tilesShapes)
            side = std::max({side, shape.RowCount(), shape.ColCount()});
    return side > 0 ? side : fallback;
}

// The saved match, once it has been checked against this board and the authored pieces;
// one that does not fit is set aside before any of it is built.
const SaveGameModel* CheckedSavedMatch(int rows, int cols) {
    if (!SaveGameManager::IsAlive()) return nullptr;
    SavedMatchBounds bounds;
    bounds.boardRows = rows;
    bounds.boardCols = cols;
    bounds.pieceSide = LargestPieceSide(std::max(rows, cols));
    const int colours =
        ThemeManager::IsAlive() ? ThemeManager::instance->tileTheme.TileConfigCount() : 0;
    // Without a theme the count is 0, which would rule out every tile, so the bound then keeps its
    // default.
    if (colours > 0) bounds.maxTileValue = colours;
    SaveGameManager* saves = SaveGameManager::instance;
    return saves->CheckSavedMatchFits(bounds) ? saves->SavedMatch() : nullptr;
}

}  // namespace

void HolderBar::Awake() {
    MonoSingleton::Awake();
    // A second board stops here, before it can overwrite the sizes that all pieces share or build
    // cells of its own.
    if (instance != this) return;
    CopySizesToPieces();
    std::vector<OccupiedData> table;
    if (RemoteConfigManager::IsAlive()) table = RemoteConfigManager::instance->OccupiedTile();
    // The remote table replaces the default one as a whole; the two are not merged.
    if (table.empty()) table = occupiedCountDefault.occupiedDatas;
    occupiedDic = OccupiedCountConfig::ToDictionary(table);
    CreateBar();
}

void HolderBar::CopySizesToPieces() {
    GroupTiles::tileXSize = tileXSize;
    GroupTiles::tileYSize = tileYSize;
    GroupTiles::tileXOffset = tileXOffset;
    GroupTiles::tileYOffset = tileYOffset;
}

// Centre of a cell in the board's local space. Rows grow downwards while y grows upwards, hence
// the minus. With the default sizes and 5 columns, startingOffsetX is -240 and startingOffsetY is
// -80, so cell (1, 2) lies at (0, -200).
Vector2 HolderBar::CellLocal(int row, int col) const {
    return {startingOffsetX + tileXSize * col, startingOffsetY - tileYSize * row};
}

void HolderBar::CreateBar() {
    holdersArrData = tileData.ParseTo2DArrInt();
    rowNumber = holdersArrData.rows();
    colNumber = holdersArrData.cols();
    holdersDataInt = IntGrid(rowNumber, colNumber, 0);
    holdersDataCom = Grid<HolderTile*>(rowNumber, colNumber, nullptr);
    vacantCount = 0;

    const SaveGameModel* saved = CheckedSavedMatch(rowNumber, colNumber);
    std::optional<IntGrid> savedBoard =
        saved ? RowInt::Deserialize(saved->holderArr, {rowNumber, colNumber}) : std::nullopt;
    // A saved board is taken only at exactly the authored size, because the grids above are
    // already allocated for it. Otherwise holdersArrData still holds the authored shape, and the
    // random start fills that in.
    if (savedBoard && savedBoard->rows() == rowNumber && savedBoard->cols() == colNumber)
        holdersArrData = std::move(*savedBoard);
    else
        RandomPieceOnBoard(holdersArrData);

    RectTransform* frame = parentGroup ? parentGroup : transform();
    frame->SetSizeDelta({2 * horizontalPadding + tileXSize * colNumber,
                         verticalPaddingTop + tileYSize * rowNumber + verticalPaddingBot});
    if (objGrid) {
        objGrid->SetLocalPosition({0, -verticalPaddingTop, 0});
        objGrid->SetSizeDelta({tileXSize * colNumber, tileYSize * rowNumber});
    }
    // Centres the columns on the board's origin: 5 columns of 120 run from -240 to 240. These
    // offsets must be set before the loop below, as CellLocal reads them.
    startingOffsetX = -tileXSize * (colNumber - 1) / 2;
    startingOffsetY = -tileYSize / 2 - verticalPaddingTop;

    for (int r = 0; r < rowNumber; ++r)
        for (int c = 0; c < colNumber; ++c) {
            HolderTile* cell = Instantiate(prefabHolderTile, frame);
            cell->transform()->SetPosition(transform()->TransformPoint(CellLocal(r, c)));
            cell->transform()->SetLocalRotationZ(0);
            cell->Setup(r, c);
            holdersDataCom(r, c) = cell;
            const int v = holdersArrData(r, c);
            holdersDataInt(r, c) = v;
            if (v > 0) {
                CreateTile(r, c, v, 0, 0);
            } else if (v == -1) {
                cell->SetCanNotHoldTile(false);
                vacantCount += 1;
            }
        }
    // Taken once, after the layout. CheckHoldersBoard measures drops from this stored position, so
    // code that moves the board within its parent must refresh it.
    curLocalPos = transform()->localPosition();
}

void HolderBar::RandomPieceOnBoard(IntGrid& arrData) {
    RandomStart start;
    if (DifficultyManager::IsAlive()) {
        start.vacantTile = DifficultyManager::instance->curStat.Vacant_tile;
        start.colorCount = DifficultyManager::instance->curStat.Color_count;
    }
    // A vacant count that is not in the table gives 0 occupied cells.
    auto it = occupiedDic.find(start.vacantTile);
    start.occupied = it == occupiedDic.end() ? 0 : it->second;
    start.isShowTutorial = TutorialGate::ShowsTutorial();
    start.Fill(arrData);
}

// Needs a live InGameState, which supplies the tile, and a cell already present at (row, col). It
// writes the value itself, so the value grid matches the tile on return.
void HolderBar::CreateTile(int row, int col, int value, float duration, float delay) {
    SingleTile* tile = InGameState::instance->TileSpawn(transform()->position(), transform());
    tile->Setup(0, 0, nullptr, value);
    holdersDataInt(row, col) = value;
    holdersDataCom(row, col)->SetTileHold(tile);
    // A duration of 0 shows the tile at full size at once and ignores the delay; laying out a
    // whole board uses this.
    if (duration != 0) {
        tile->transform()->SetLocalScale(Vector3::zero());
        TweenScale(tile->transform(), 1.f, duration).SetEase(Ease::OutBack).SetDelay(delay);
    }
}

bool HolderBar::IsIndexValid(int row, int col, int maxRow, int maxCol) {
    return BoardRules::IsIndexValid(row, col, maxRow, maxCol);
}

HolderTile* HolderBar::HolderAt(int row, int col) const {
    return holdersDataCom.Contains(row, col) ? holdersDataCom(row, col) : nullptr;
}

Vector3 HolderBar::HolderComPos(int row, int col) const {
    HolderTile* h = HolderAt(row, col);
    return h ? h->transform()->position() : Vector3{};
}

void HolderBar::PlayEffect(int row, int col, bool isPlay) {
    if (HolderTile* h = HolderAt(row, col)) h->SetEffect(isPlay);
}

void HolderBar::TurnOffHolders() {
    for (HolderTile* h : curInput) h->TurnOnOff(false);
    curInput.clear();
}

void HolderBar::RestartGame() {
    holdersArrData = tileData.ParseTo2DArrInt();
    RandomPieceOnBoard(holdersArrData);
    LayCells(holdersArrData);
}

// Each cell is reset before its tile is created, so the new tile goes onto a cleared cell. Cells
// outside the given grid count as free, and vacantCount is recounted from zero.
void HolderBar::LayCells(const IntGrid& cells) {
    vacantCount = 0;
    for (int r = 0; r < rowNumber; ++r)
        for (int c = 0; c < colNumber; ++c) {
            const int v = cells.Contains(r, c) ? cells(r, c) : 0;
            holdersDataInt(r, c) = v;
            holdersDataCom(r, c)->Reset(v >= 0);
            if (v > 0) CreateTile(r, c, v, 0, 0);
            if (v == -1) vacantCount += 1;
        }
}

void HolderBar::ClearCell(int row, int col) {
    // A cell outside the board or already free is left alone. The grass count has to be lowered
    // before the value is overwritten, since the -1 is what tells that grass was there.
    if (!holdersDataInt.Contains(row, col) || holdersDataInt(row, col) == 0) return;
    if (holdersDataInt(row, col) == -1) vacantCount -= 1;
    holdersDataInt(row, col) = 0;
    holdersDataCom(row, col)->Reset(true);
}

// Runs afresh for each check: the cells lit last time go dark first, then the piece is tested at
// its new anchor. The cells are collected during the test and lit only if every tile fits, so a
// refused piece lights nothing.
Drop HolderBar::CheckHoldersBoard(Vector3 groupPos, GroupTiles* piece) {
    TurnOffHolders();
    RectTransform* parent = transform()->parent();
    Vector2 p = parent ? Vector2(parent->InverseTransformPoint(groupPos)) : Vector2(groupPos);
    // The given point is the corner of the piece's tile area, while cell00 is the centre of a
    // cell. Half a cell right and down (60 each at the default size) turns it into the centre of
    // the piece's top-left tile.
    p += Vector2{tileXSize / 2, -tileYSize / 2};
    const Vector2 cell00{curLocalPos.x + startingOffsetX, curLocalPos.y + startingOffsetY};
    Drop drop;
    drop.piece = piece;
    drop.anchor = BoardRules::AnchorFromPoint(p, cell00, tileXSize, tileYSize);

    bool fits = true;
    const IntGrid& shape = piece->TileArrDataInt();
    for (int i = 0; i < shape.rows() && fits; ++i)
        for (int j = 0; j < shape.cols() && fits; ++j) {
            // Gaps in the piece's grid are skipped, so they may hang over the edge or lie on tiles
            // and grass.
            if (shape(i, j) <= 0) continue;
            const int r = drop.anchor.x + i, c = drop.anchor.y + j;
            fits = IsIndexValid(r, c, rowNumber, colNumber) && holdersDataInt(r, c) == 0;
            if (fits) curInput.push_back(holdersDataCom(r, c));
        }
    if (!fits) {
        // None of these cells has been lit yet, so dropping the list is enough.
        curInput.clear();
    } else {
        for (HolderTile* h : curInput) h->TurnOnOff(true);
        // A scripted match accepts its one anchor only; elsewhere the cells stay lit.
        const std::optional<Vector2Int> only =
            DropHooks::scriptedAnchor ? DropHooks::scriptedAnchor() : std::nullopt;
        drop.accepted = !only || *only == drop.anchor;
    }
    // Refusals are stored and passed on as well; otherwise an earlier accepted drop would remain
    // pending after the piece had moved away.
    lastCheck = drop;
    if (InGameState::IsAlive()) InGameState::instance->SetPendingDrop(drop);
    return drop;
}

bool HolderBar::CheckCanPutGroupOnBoard(const GroupTiles* piece) const {
    return BoardRules::FirstFit(holdersDataInt, piece->TileArrDataInt()).has_value();
}

// Averages the world positions of the cells the piece's tiles would cover at the first fit, giving
// the middle of the tiles rather than of their bounding grid. Zero stands for no fit.
Vector3 HolderBar::CheckCanPutGroupOnBoardAuto(const GroupTiles* piece) const {
    const IntGrid& shape = piece->TileArrDataInt();
    auto anchor = BoardRules::FirstFit(holdersDataInt, shape);
    if (!anchor) return Vector3::zero();
    Vector3 sum;
    int n = 0;
    for (int i = 0; i < shape.rows(); ++i)
        for (int j = 0; j < shape.cols(); ++j)
            if (shape(i, j) > 0) {
                sum += HolderComPos(anchor->x + i, anchor->y + j);
                ++n;
            }
    return n ? sum / static_cast<float>(n) : Vector3::zero();
}

int HolderBar::CountNeighborhood(int value, int row, int col, BoolGrid& isCheck,
                                 BoardRules::CellList& listNeighbors) const {
    return BoardRules::CountNeighborhood(holdersDataInt, value, row, col, isCheck, listNeighbors);
}

// Releases a group's tiles with a falling multiplier: three cells starting from an offset of 0 get
// 2, 1 and 0, so the last in the list has the lowest. Returns the mean position of the cells and
// empties the caller's list.
Vector3 HolderBar::ScoringMatch(BoardRules::CellList& group, float countEffect_) {
    const int n = static_cast<int>(group.size());
    Vector3 sum;
    for (int i = 0; i < n; ++i) {
        const Vector2Int cell = group[static_cast<size_t>(i)];
        const int k = n - 1 - i;  // cells still to release after this one
        holdersDataCom(cell.x, cell.y)->ReleaseTile(k + countEffect_);
        holdersDataInt(cell.x, cell.y) = 0;
        sum += HolderComPos(cell.x, cell.y);
    }
    group.clear();
    MatchStats::tilesCleared += n;
    return n ? sum / static_cast<float>(n) : Vector3::zero();
}

// Does not test the cells again, so the drop must come from a check made on the board as it now
// stands. A refused drop, or one whose piece is gone, changes nothing but the match list. The
// returned reference shows the next drop's groups after the next call.
const std::vector<ScoreEffectParam>& HolderBar::SetTilesAndScore(const Drop& drop) {
    lastMatches.clear();
    GroupTiles* piece = drop.accepted ? drop.piece.get() : nullptr;
    if (!piece) return lastMatches;
    const IntGrid& shape = piece->TileArrDataInt();
    const auto& tiles = piece->TileArrDataCom();
    BoardRules::CellList& placed = placedScratch;
    placed.clear();
    for (int i = 0; i < shape.rows(); ++i)
        for (int j = 0; j < shape.cols(); ++j) {
            const int v = shape(i, j);
            if (v <= 0) continue;
            const int r = drop.anchor.x + i, c = drop.anchor.y + j;
            holdersDataInt(r, c) = v;
            holdersDataCom(r, c)->SetTileHold(tiles(i, j).get());
            placed.push_back({r, c});
        }
    // `tiles` refers to the piece's own grid, so the piece may let go of its tiles only after the
    // loop has handed them to the cells.
    piece->ClearTileComponents();
    MatchStats::dropsMade += 1;

    // The marks must start at zero for every drop; the grid is reallocated only when the board's
    // size differs.
    if (checkScratch.rows() != rowNumber || checkScratch.cols() != colNumber)
        checkScratch = BoolGrid(rowNumber, colNumber, 0);
    else
        checkScratch.Fill(0);
    int m = 0;
    BoardRules::ClearGroups(holdersDataInt, placed, checkScratch, groupScratch,
                            [&](int v, BoardRules::CellList& group) {
                                // Read before ScoringMatch, which empties the group.
                                const int count = static_cast<int>(group.size());
                                // Each further group is offset by one more CountEffect: the first
                                // by 0, the second by 1 times it, the third by 2 times.
                                const Vector3 pos =
                                    ScoringMatch(group, butterfliesEffectConfig.CountEffect() * m);
                                lastMatches.push_back({count, v, pos});
                                m += 1;
                            });
    return lastMatches;
}

// Draws cells without putting them back until one qualifies, which gives every qualifying cell the
// same chance. Each pass removes a candidate, so the loop ends after at most rows * cols draws.
// Indices run row by row: with 5 columns, 13 is row 2, column 3.
int HolderBar::PickSpreadCell(const IntGrid& cells, std::vector<int>& candidates) {
    const int rows = cells.rows(), cols = cells.cols();
    candidates.clear();
    for (int k = 0; k < rows * cols; ++k) candidates.push_back(k);
    static constexpr int kDr[] = {0, 1, -1, 0};  // right, below, above, left
    static constexpr int kDc[] = {1, 0, 0, -1};
    while (!candidates.empty()) {
        const int x = Random::Range(0, static_cast<int>(candidates.size()));
        const int k = candidates[x];
        const int r = k / cols, c = k % cols;
        if (cells(r, c) != -1)
            for (int d = 0; d < 4; ++d) {
                const int nr = r + kDr[d], nc = c + kDc[d];
                if (cells.Contains(nr, nc) && cells(nr, nc) == -1) return k;
            }
        // Swap-remove: the order of the rest does not matter to a uniform draw.
        candidates[x] = candidates.back();
        candidates.pop_back();
    }
    return -1;
}

void HolderBar::SpreadVacantTile(const std::vector<ScoreEffectParam>& matches) {
    if (vacantCount <= 0) return;  // a board without grass never grows any
    const int k = PickSpreadCell(holdersDataInt, spreadCandidates);
    if (k < 0) return;
    const int r = k / colNumber, c = k % colNumber;
    vacantCount += 1;
    // The picked cell may hold a tile; its value is lost here, so the cell no longer counts in
    // matches.
    holdersDataInt(r, c) = -1;
    holdersDataCom(r, c)->SetCanNotHoldTile(true);
    if (EffectManager::IsAlive())
        effectGrass = EffectManager::instance->PlayGrassGenerateEffect(matches, HolderComPos(r, c));
    MatchStats::grassGrown += 1;
    TutorialGate::Tell(TutorialGate::Notice::GrassGenerate);
}

HolderBar::ReviveSquare HolderBar::PickReviveSquare(int rows, int cols) {
    // The upper ends stay exclusive, so the square never reaches the last row or column;
    // a board narrower than the square is freed from its edge, as far as it goes.
    ReviveSquare sq;
    sq.rows = std::min(kReviveSize, std::max(0, rows));
    sq.cols = std::min(kReviveSize, std::max(0, cols));
    // With 9 rows the start is 0 to 4, so the lowest square covers rows 4 to 7 and row 8 is left
    // out.
    sq.row = rows > kReviveSize ? Random::Range(0, rows - kReviveSize) : 0;
    sq.col = cols > kReviveSize ? Random::Range(0, cols - kReviveSize) : 0;
    return sq;
}

void HolderBar::Revive() {
    InGameState* game = InGameState::IsAlive() ? InGameState::instance : nullptr;
    if (game) game->AddReviveTime();
    const ReviveSquare sq = PickReviveSquare(rowNumber, colNumber);
    for (int r = sq.row; r < sq.row + sq.rows; ++r)
        for (int c = sq.col; c < sq.col + sq.cols; ++c) {
            if (holdersDataInt(r, c) == -1) vacantCount -= 1;
            holdersDataInt(r, c) = 0;
            holdersDataCom(r, c)->Reset(true);
        }
    // Comes after the cells are freed, so that the pieces are checked against the opened board,
    // and before the match is set back to playing.
    if (CreateGroupZone::IsAlive()) CreateGroupZone::instance->CheckAllGroup();
    if (game) game->SetIsGameOver(MatchEnd::Playing);
}

// Scans the value grid on each call, so the cells come out row by row and match the current grass.
std::vector<HolderTile*> HolderBar::GetTilesVacant(PoolElem*& outEffectGrass) const {
    std::vector<HolderTile*> out;
    for (int r = 0; r < rowNumber; ++r)
        for (int c = 0; c < colNumber; ++c)
            if (holdersDataInt(r, c) == -1) out.push_back(holdersDataCom(r, c));
    outEffectGrass = effectGrass.get();
    return out;
}
