#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

// The coin counter of the match screen; a tap opens the shop.
class ShopButton : public engine::Behaviour {
  public:
    engine::Text* txtCoinAmount = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OpenShop();
    bool WantsUpdate() const override { return false; }

  private:
    void Show(int coins);
    int coinSub_ = 0;
};
