#include "core/SingleTile.h"

#include "core/GroupTiles.h"
#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "progress/EffectManager.h"
#include "progress/TileClearBurst.h"
#include "progress/TileScoreEffect.h"

using namespace engine;

void SingleTile::Setup(int inRow, int inCol, ::GroupTiles* inGroupTiles, int inValue) {
    if (imgBlack) imgBlack->SetActive(false);
    transform()->SetLocalScale(Vector3::one());
    groupTiles = inGroupTiles;
    row = inRow;
    col = inCol;
    value = inValue;
    isDestroy = false;
    multiplierEffect = 0;
    tileConfig = ThemeManager::IsAlive()
                     ? ThemeManager::instance->GetTileConfigFromTheme(inValue - 1)
                     : nullptr;
    if (imgIcon) imgIcon->SetSprite(tileConfig ? tileConfig->icon : nullptr);
}

void SingleTile::SetCanPutOnBoardUI(bool canPutOnBoard) {
    if (imgBlack) imgBlack->SetActive(!canPutOnBoard);
}

void SingleTile::SetHolderTile(Vector3 position) {
    transform()->SetPosition(position);
    transform()->SetLocalPosition(transform()->localPosition() +
                                  Vector3(GroupTiles::tileXOffset, GroupTiles::tileYOffset));
}

void SingleTile::SetIsDestroy(bool value_, float multiplierEffect_) {
    isDestroy = value_;
    multiplierEffect = multiplierEffect_;
    if (!value_ || !InGameState::IsAlive()) return;
    // The end-of-drag actions run within this drop, before the frame's end frees anything,
    // so `this` is still there; a capture this small needs no heap.
    InGameState::instance->onEndDrag.push_back(
        [this, multiplierEffect_] { PlayClear(multiplierEffect_); });
}

void SingleTile::PlayClear(float multiplier) {
    if (EffectManager::IsAlive()) {
        const Vector3 at = transform()->position();
        PoolElem* burst =
            EffectManager::instance->NormalEffectSpawn(effectOnScoreName, effectOnScore, at);
        // One template serves every colour: the copy takes this tile's.
        if (auto* petals = dynamic_cast<TileClearBurst*>(burst); petals && tileConfig)
            petals->Tint(tileConfig->burstColor);
        if (tileConfig)
            if (TileScoreEffect* fly = EffectManager::instance->ButterflySpawn(*tileConfig, at))
                fly->PlayEffect(multiplier);
    }
    KillTweensOf(transform());
    // A tween whose target is gone never completes, so `this` is live when it does.
    TweenScale(transform(), 0.2f, disappearDuration).SetEase(disappearEase).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}
