#pragma once
#include <optional>

#include "core/ButtonRotateAnimConfig.h"
#include "core/RotateBalanceLink.h"
#include "core/RotateCountUp.h"
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"

class Text;

// The match screen's rotate counter: the total balance, dimmed at 0, counting up when
// rotates are received; a tap opens the shop.
class DisplayRotate : public MonoBehaviour {
  public:
    Text* txtAmount = nullptr;
    Color txtActiveColor = Color::white();
    Color txtDeactiveColor{0.8f, 0.8f, 0.8f, 1};
    // Shown and restarted when a count-up ends.
    GameObject* fxDoneIncreaseTextAnim = nullptr;
    std::optional<ButtonRotateAnimConfig> IncreaseFxconfig;

    void Start() override;
    void OnDestroy() override;

    void RotateUpdate(int amount);
    void OnChangeRotate(bool needToDoAnim);
    void PlayFXRotate(int rotatedClaimed);
    void OpenShop();

    bool IsCounting() const { return countUp_.IsPlaying(); }
    bool WantsUpdate() const override { return false; }

  private:
    RotateCountUp countUp_;
    RotateBalanceLink link_;
};
