#pragma once
#include <map>
#include <vector>

#include "core/BoardRules.h"
#include "core/Drop.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Prefab.h"
#include "progress/ButterfliesEffectConfig.h"
#include "progress/Grid.h"
#include "progress/OccupiedCountConfig.h"
#include "progress/ScoreEffectParam.h"
#include "progress/TilesShape.h"

class GroupTiles;
class HolderTile;
class PoolElem;

// The board: the grid of cells built from the authored shape, its random start, and the
// rules of a drop (where a piece lands, whether it fits, which groups clear).
class HolderBar : public engine::MonoSingleton<HolderBar> {
  public:
    // Settings.
    TilesShape tileData;
    engine::RectTransform* parentGroup = nullptr;  // the frame; parent of the cells
    engine::PrefabOf<HolderTile> prefabHolderTile;
    engine::RectTransform* objGrid = nullptr;
    float verticalPaddingTop = 20;
    float verticalPaddingBot = 10;
    float horizontalPadding = 0;
    float tileXSize = 120, tileYSize = 120;
    float tileXOffset = 0, tileYOffset = 29;
    ButterfliesEffectConfig butterfliesEffectConfig;  // its countEffect staggers the groups
    OccupiedCountConfig occupiedCountDefault;

    void Awake() override;

    void CreateBar();
    void RandomPieceOnBoard(IntGrid& arrData);
    void CreateTile(int row, int col, int value, float duration, float delay);
    static bool IsIndexValid(int row, int col, int maxRow, int maxCol);
    engine::Vector3 HolderComPos(int row, int col) const;
    void PlayEffect(int row, int col, bool isPlay);
    void TurnOffHolders();
    void RestartGame();
    // Lays the given cell values on the board (its size), tiles and grass included.
    void LayCells(const IntGrid& cells);
    // Empties one cell: its tile goes, grass on it turns back into a free cell.
    void ClearCell(int row, int col);

    // Placement and matching. The check answers where the dragged piece would land and
    // hands that answer to the match controller as its pending drop.
    virtual Drop CheckHoldersBoard(engine::Vector3 groupPos, GroupTiles* groupTilesData);
    bool CheckCanPutGroupOnBoard(const GroupTiles* groupTilesData) const;
    engine::Vector3 CheckCanPutGroupOnBoardAuto(const GroupTiles* groupTilesData) const;
    // Puts an accepted drop's tiles onto the cells and clears the groups they complete;
    // returns those groups in the order they were found (empty when none).
    virtual const std::vector<ScoreEffectParam>& SetTilesAndScore(const Drop& drop);
    int CountNeighborhood(int value, int row, int col, BoolGrid& isCheck,
                          BoardRules::CellList& listNeighbors) const;
    engine::Vector3 ScoringMatch(BoardRules::CellList& listNeighbors, float countEffect_);

    // Grass: one more cell next to existing grass per scoring drop; a revive frees a
    // 4 x 4 square and lets the match go on.
    void SpreadVacantTile(const std::vector<ScoreEffectParam>& matches);
    void Revive();
    std::vector<HolderTile*> GetTilesVacant(PoolElem*& outEffectGrass) const;
    // The cell a spread turns to grass, drawn uniformly among the empty or tiled cells
    // with a grass neighbour; -1 when there is none. `candidates` is scratch space.
    static int PickSpreadCell(const IntGrid& cells, std::vector<int>& candidates);
    // The top-left corner and size of the square a revive frees (clipped on small boards).
    struct ReviveSquare {
        int row = 0, col = 0, rows = 0, cols = 0;
    };
    static ReviveSquare PickReviveSquare(int rowNumber, int colNumber);
    static constexpr int kReviveSize = 4;

    // Read-only views.
    const IntGrid& HoldersDataInt() const { return holdersDataInt; }
    HolderTile* HolderAt(int row, int col) const;
    int RowNumber() const { return rowNumber; }
    int ColNumber() const { return colNumber; }
    int VacantCount() const { return vacantCount; }
    PoolElem* EffectGrass() const { return effectGrass.get(); }
    float TileXSize() const { return tileXSize; }
    float TileYSize() const { return tileYSize; }
    float TileXOffset() const { return tileXOffset; }
    float TileYOffset() const { return tileYOffset; }
    const std::map<int, int>& OccupiedDic() const { return occupiedDic; }
    // The piece the last check accepted (none after a refusal) and the anchor it checked.
    GroupTiles* CurGroupTiles() const {
        return lastCheck.accepted ? lastCheck.piece.get() : nullptr;
    }
    engine::Vector2Int CurAccept() const { return lastCheck.anchor; }
    int CurInputCount() const { return static_cast<int>(curInput.size()); }
    // The groups the last drop cleared, in the order they were found.
    const std::vector<ScoreEffectParam>& LastMatches() const { return lastMatches; }

  private:
    engine::Vector2 CellLocal(int row, int col) const;
    void CopySizesToPieces();

    IntGrid holdersDataInt;
    Grid<HolderTile*> holdersDataCom;
    IntGrid holdersArrData;
    int rowNumber = 0, colNumber = 0;
    float startingOffsetX = 0, startingOffsetY = 0;
    engine::Vector3 curLocalPos;
    int vacantCount = 0;
    std::map<int, int> occupiedDic;
    std::vector<HolderTile*> curInput;
    Drop lastCheck;
    std::vector<ScoreEffectParam> lastMatches;
    engine::Weak<PoolElem> effectGrass;
    std::vector<int> spreadCandidates;  // kept between drops: a spread allocates nothing
    // Scratch of the drop, kept so that a drop allocates nothing once warmed up.
    BoardRules::CellList placedScratch, groupScratch;
    BoolGrid checkScratch;
};
