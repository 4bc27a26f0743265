#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

class Image;
class SingleTile;

// One board cell: normal, holding a tile, or grass. Its base colour marks it as lying
// under the dragged piece, and its highlight can pulse (the tutorial's pointer).
class HolderTile : public MonoBehaviour {
  public:
    // Settings.
    Image* imgHolder = nullptr;
    Image* imgTutorial = nullptr;
    Image* imgVacant = nullptr;
    float duration = 0.3f;  // grass growing, seconds
    float maxAlpha = 0.4f;  // peak of the highlight pulse
    Color activeColor{1, 1, 1, 1};
    Color deactiveColor{1, 1, 1, 1};

    static constexpr Color colorTransparent{1, 1, 1, 0};
    static constexpr Color colorOpaque{1, 1, 1, 1};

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
    Weak<SingleTile> tile;
    Tween tweenEffect;
    Tween tweenGrassScale, tweenGrassColor;
};
