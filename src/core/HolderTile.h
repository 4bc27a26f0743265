#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}  // namespace engine
class SingleTile;

// One board cell: normal, holding a tile, or grass. Its base colour marks it as lying
// under the dragged piece, and its highlight can pulse (the tutorial's pointer).
class HolderTile : public engine::Behaviour {
  public:
    // Settings.
    engine::Image* imgHolder = nullptr;
    engine::Image* imgTutorial = nullptr;
    engine::Image* imgVacant = nullptr;
    float duration = 0.3f;  // grass growing, seconds
    float maxAlpha = 0.4f;  // peak of the highlight pulse
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color deactiveColor{1, 1, 1, 1};

    static constexpr engine::Color colorTransparent{1, 1, 1, 0};
    static constexpr engine::Color colorOpaque{1, 1, 1, 1};

    void Setup(int inRow, int inCol);
    void SetTileHold(SingleTile* inTile);
    void SetCanNotHoldTile(bool isAnimation);
    void ReleaseTile(float multiplyEffect);
    void TurnOnOff(bool isTurnOn);
    void SetEffect(bool isPlay);
    void Reset(bool isCanHoldTile);

    int Row() const { return row; }
    int Col() const { return col; }
    SingleTile* Tile() const;
    bool IsEffectPlaying() const { return tweenEffect.IsActive(); }

    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

  private:
    void DropTile();

    int row = 0, col = 0;
    engine::Weak<SingleTile> tile;
    engine::Tween tweenEffect;
    engine::Tween tweenGrassScale, tweenGrassColor;
};
