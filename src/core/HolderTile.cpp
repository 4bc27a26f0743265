/*
 * Keeps one cell's pictures in step with what the cell holds: a tile, grass or nothing. The tile
 * is held by a weak reference, and there are two ways to lose it: it is hidden at once, or it is
 * told to destroy itself and then forgotten. Grass is shown through the alpha and scale of one
 * picture, so its running tweens are stopped before that state is set anew. The highlight pulse
 * runs independently of both.
 */
#include "core/HolderTile.h"

#include "core/SingleTile.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "progress/EffectManager.h"

using namespace engine;

SingleTile* HolderTile::Tile() const {
    return tile.get();
}

namespace {
// A fully transparent layer is switched off, so 64 cells do not paint invisible pictures.
void SetLayerColor(Image* img, Color c) {
    img->SetColor(c);
    img->SetEnabled(c.a > 0);
}
}  // namespace

void HolderTile::Setup(int inRow, int inCol) {
    row = inRow;
    col = inCol;
    if (imgVacant) SetLayerColor(imgVacant, colorTransparent);
}

void HolderTile::SetTileHold(SingleTile* inTile) {
    tile = inTile;
    if (inTile) {
        inTile->SetHolderTile(transform()->position());
        inTile->transform()->SetParent(transform(), true);
    }
    if (imgHolder) imgHolder->SetColor(deactiveColor);
    if (imgVacant) SetLayerColor(imgVacant, colorTransparent);
}

void HolderTile::TurnOnOff(bool isTurnOn) {
    if (imgHolder) imgHolder->SetColor(isTurnOn ? activeColor : deactiveColor);
}

void HolderTile::DropTile() {
    // The tile object is deactivated, not destroyed; a second call finds no tile and does nothing.
    if (SingleTile* t = tile.get()) t->gameObject()->SetActive(false);
    tile.reset();
}

void HolderTile::SetCanNotHoldTile(bool isAnimation) {
    tweenGrassScale.Kill();
    tweenGrassColor.Kill();
    if (!isAnimation) {
        DropTile();
        if (imgVacant) {
            imgVacant->transform()->SetLocalScale(Vector3::one());
            SetLayerColor(imgVacant, colorOpaque);
        }
        return;
    }
    // With no picture there is no tween whose start could remove the tile, so it goes now.
    if (!imgVacant) {
        DropTile();
        return;
    }
    // The grass grows once the effects' grass sprite has reached the cell.
    const float d = EffectManager::IsAlive() ? EffectManager::instance->DurationGrassEffect() : 0;
    // Enabled directly, because the alpha may still be 0 and SetLayerColor would switch the
    // picture off.
    imgVacant->SetEnabled(true);
    imgVacant->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    // Both tweens share the delay: with d = 0.5 and duration = 0.3, the tile goes at 0.5 s and the
    // grass is full at 0.8 s.
    tweenGrassScale =
        TweenScale(imgVacant->transform(), 1.f, duration).SetEase(Ease::OutBack).SetDelay(d);
    // The grass is this cell's own picture: a cell that is gone takes the tween with it.
    tweenGrassColor =
        TweenColor(imgVacant, colorOpaque, duration).SetDelay(d).OnStart([this] { DropTile(); });
}

void HolderTile::ReleaseTile(float multiplyEffect) {
    if (SingleTile* t = tile.get()) t->SetIsDestroy(true, multiplyEffect);
    tile.reset();
}

void HolderTile::SetEffect(bool isPlay) {
    if (!imgTutorial) return;
    if (isPlay) {
        // A repeated request must not restart a running pulse from zero.
        if (tweenEffect.IsActive()) return;
        imgTutorial->SetEnabled(true);
        Weak<Image> img(imgTutorial);
        const float peak = maxAlpha;
        tweenEffect = Tweens::Float(0, 2 * peak, 1.f,
                                    [img, peak](float v) {
                                        Image* i = img.get();
                                        if (!i) return;
                                        Color c = i->color();
                                        // With a peak of 0.4, v runs from 0 to 0.8: 0.3 gives
                                        // alpha 0.3, and 0.6 gives 0.2.
                                        c.a =
                                            v < peak ? v : 2 * peak - v;  // up to the peak and back
                                        i->SetColor(c);
                                    })
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Restart)
                          .SetLink(imgTutorial);
        return;
    }
    tweenEffect.Kill();
    // Killing the loop can leave any alpha behind, so it is zeroed here.
    Color c = imgTutorial->color();
    c.a = 0;
    SetLayerColor(imgTutorial, c);
}

void HolderTile::Reset(bool isCanHoldTile) {
    // A growth still waiting on its delay would otherwise turn the reset cell to grass.
    tweenGrassScale.Kill();
    tweenGrassColor.Kill();
    DropTile();
    if (imgVacant) {
        imgVacant->transform()->SetLocalScale(Vector3::one());
        SetLayerColor(imgVacant, isCanHoldTile ? colorTransparent : colorOpaque);
    }
}

void HolderTile::OnDestroy() {
    tweenEffect.Kill();
}
