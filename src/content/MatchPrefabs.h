#pragma once
#include "engine/core/Prefab.h"

class GroupTiles;
class HolderTile;
class SingleTile;

// The templates of the match screen, built as an editor would author them.
namespace MatchPrefabs {

// One board cell: base, highlight and grass pictures.
HolderTile* MakeHolderTile(engine::RectTransform* parent);
// One tile: its picture and the dark overlay of a piece that fits nowhere.
SingleTile* MakeSingleTile(engine::RectTransform* parent);
// A tray slot at `anchoredPos` in the tray: the piece and its rotate button.
GroupTiles* MakePieceSlot(engine::RectTransform* tray, int index, engine::Vector2 anchoredPos);

}  // namespace MatchPrefabs
