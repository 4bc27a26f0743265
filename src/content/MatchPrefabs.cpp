/*
 * Builds the board cell, the tile and the tray slot in code, as small object trees whose component
 * fields are filled in one by one. The cell, the tile and the slot's piece are switched off while
 * components and children are added, and switched on only when their fields are set. Each maker
 * returns the main component, through which the caller reaches the rest of the tree.
 */
#include "content/MatchPrefabs.h"

#include <string>

#include "content/MatchLayout.h"
#include "content/MatchLoopParts.h"
#include "core/GroupTiles.h"
#include "core/HolderTile.h"
#include "core/RotateBtn.h"
#include "core/SingleTile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/EffectClickButton.h"

using namespace engine;

using namespace MatchLayout;

namespace {

Image* AddPicture(GameObject* parent, const char* name, const char* sprite, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetSizeDelta(size);
    auto* img = go->AddComponent<Image>();
    // A null `sprite` leaves the picture blank, as for the tile's icon, which is given its picture
    // later.
    if (sprite) img->SetSprite(Sprites::Get(sprite, size));
    // Pictures laid over a button or a cell must not take the press from it.
    img->SetRaycastTarget(false);
    return img;
}

}  // namespace

namespace MatchPrefabs {

HolderTile* MakeHolderTile(RectTransform* parent) {
    GameObject* go = GameObject::Create("Cell", parent);
    go->SetActive(false);
    go->transform()->SetSizeDelta({kTileSize, kTileSize});
    auto* cell = go->AddComponent<HolderTile>();
    cell->imgHolder = AddPicture(go, "Base", "cell_base", {kTileSize, kTileSize});
    cell->imgTutorial = AddPicture(go, "Glow", "cell_glow", {kTileSize, kTileSize});
    // The glow starts both transparent and disabled, so showing it takes an alpha above zero as
    // well as SetEnabled(true).
    cell->imgTutorial->SetColor({1, 1, 1, 0});
    cell->imgTutorial->SetEnabled(false);
    cell->imgVacant = AddPicture(go, "Grass", "grass", {kTileSize, kTileSize});
    cell->activeColor = kCellUnderPiece;
    cell->deactiveColor = kCellNormal;
    cell->imgHolder->SetColor(kCellNormal);
    cell->maxAlpha = kCellPulsePeak;
    cell->duration = kGrassGrow;
    go->SetActive(true);
    return cell;
}

SingleTile* MakeSingleTile(RectTransform* parent) {
    GameObject* go = GameObject::Create("Tile", parent);
    go->SetActive(false);
    go->transform()->SetSizeDelta({kTileSize, kTileSize});
    auto* tile = go->AddComponent<SingleTile>();
    tile->imgIcon = AddPicture(go, "Icon", nullptr, {kTileSize, kTileSize});
    Image* dark = AddPicture(go, "Dark", "tile_dark", {kTileSize, kTileSize});
    tile->imgBlack = dark->gameObject();
    tile->imgBlack->SetActive(false);
    // The function itself is stored, so no burst is created until something calls it.
    tile->effectOnScore = MatchLoopParts::MakeTileBurst;
    tile->effectOnScoreName = "tile_burst";
    go->SetActive(true);
    return tile;
}

GroupTiles* MakePieceSlot(RectTransform* tray, int index, Vector2 anchoredPos) {
    GameObject* slot = GameObject::Create("Slot " + std::to_string(index), tray);
    // The slot is as tall as piece and button together: 260 + 92 = 352. The piece hangs from the
    // top edge with its centre 130 below it, and the button stands on the bottom edge with its
    // centre 46 above it, so the two meet without overlapping.
    slot->transform()->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, anchoredPos,
                                 {kSlotSize.x, kSlotSize.y + kRotateButtonSize});

    GameObject* piece = GameObject::Create("Piece", slot->transform());
    piece->SetActive(false);
    piece->transform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kSlotSize.y / 2},
                                  kSlotSize);
    // An invisible catch area: the whole slot takes the press, not just the tiles.
    piece->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* group = piece->AddComponent<CanvasGroup>();
    GameObject* content = GameObject::Create("Content", piece->transform());

    GameObject* button = GameObject::Create("RotateButton", slot->transform());
    button->transform()->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kRotateButtonSize / 2},
                                   {kRotateButtonSize, kRotateButtonSize});
    auto* bg = button->AddComponent<Image>();
    bg->SetSprite(Sprites::Get("rotate_off", {kRotateButtonSize, kRotateButtonSize}));
    auto* btn = button->AddComponent<Button>();
    btn->SetTargetGraphic(bg);
    btn->pressScale = 0.92f;
    EffectClickButton::On(btn);
    Image* arrow =
        AddPicture(button, "Arrow", "rotate_arrow", {kRotateArrowSize, kRotateArrowSize});

    auto* g = piece->AddComponent<GroupTiles>();
    g->parentGroup = piece->transform();
    g->contentGroup = content->transform();
    g->parentCanvasGroup = group;
    g->turnOffAlpha = kTurnOffAlpha;
    g->scaleOff = kRestScale;
    // The arrow is a child of its own, so it can turn while the button's background stays still.
    g->rotateAnim = arrow->transform();
    // The balance badge on the button; the out-of-rotate offer points from its side.
    const Side side = index == 0 ? Side::Left : index == 2 ? Side::Right : Side::Middle;
    // Index 0 gives Left, 2 gives Right and any other index gives Middle.
    g->btnRotate = MatchLoopParts::AttachRotateBadge(button, btn, bg, side);
    g->lerpSpeed = kLerpSpeed;
    g->liftHeight = kLiftHeight;
    // Empty until the tray fills it.
    group->SetAlpha(0);
    // Alpha 0 alone would leave an unseen piece that still catches presses, so raycasts and
    // interaction go off too. Whatever shows the piece has to restore all three.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    piece->SetActive(true);
    return g;
}

}  // namespace MatchPrefabs
