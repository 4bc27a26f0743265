#pragma once
#include <optional>

#include "core/ButtonRotateAnimConfig.h"
#include "core/RotateBalanceLink.h"
#include "core/RotateCountUp.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}  // namespace engine

// The match screen's rotate counter: the total balance, dimmed at 0, counting up when
// rotates are received; a tap opens the shop.
class DisplayRotate : public engine::Behaviour {
  public:
    engine::Text* txtAmount = nullptr;
    engine::Color txtActiveColor = engine::Color::white();
    engine::Color txtDeactiveColor{0.8f, 0.8f, 0.8f, 1};
    // Shown and restarted when a count-up ends.
    engine::GameObject* fxDoneIncreaseTextAnim = nullptr;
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
