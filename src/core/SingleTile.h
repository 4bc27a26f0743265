#pragma once
#include <string>

#include "engine/core/Prefab.h"
#include "engine/tween/Ease.h"
#include "progress/PoolElem.h"
#include "progress/TileConfig.h"

class GroupTiles;
namespace engine {
class Image;
}  // namespace engine

// One coloured tile: first in a piece, then, after a drop, on a board cell until cleared.
// Pooled: deactivating it hands it back to the match's tile pool.
class SingleTile : public PoolElem {
  public:
    // Settings.
    engine::Image* imgIcon = nullptr;
    engine::GameObject* imgBlack = nullptr;  // shown while the piece fits nowhere
    engine::Prefab effectOnScore;
    std::string effectOnScoreName;
    float disappearDuration = 0.4f;
    engine::Ease disappearEase = engine::Ease::InSine;

    void Setup(int inRow, int inCol, ::GroupTiles* inGroupTiles, int inValue);
    void SetCanPutOnBoardUI(bool canPutOnBoard);
    // Seats the tile on a cell centre (world space), shifted by the picture offset.
    void SetHolderTile(engine::Vector3 position);
    // Cleared: its shrink joins the end-of-drag actions, so it plays after the scoring.
    void SetIsDestroy(bool value, float multiplierEffect);

    int Row() const { return row; }
    int Col() const { return col; }
    int Value() const { return value; }
    ::GroupTiles* GroupTiles() const { return groupTiles.get(); }
    bool IsDestroy() const { return isDestroy; }
    const TileConfig* Config() const { return tileConfig; }
    // The stagger its clearing was given: later tiles of a group and later groups wait longer.
    float MultiplierEffect() const { return multiplierEffect; }

  private:
    void PlayClear(float multiplierEffect);

    engine::Weak<::GroupTiles> groupTiles;
    int row = 0, col = 0;
    int value = 1;
    const TileConfig* tileConfig = nullptr;
    bool isDestroy = false;
    float multiplierEffect = 0;
};
