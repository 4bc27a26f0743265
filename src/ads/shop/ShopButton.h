#pragma once
#include "engine/core/MonoBehaviour.h"

class Text;

// The coin counter of the match screen; a tap opens the shop.
class ShopButton : public MonoBehaviour {
  public:
    Text* txtCoinAmount = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OpenShop();
    bool WantsUpdate() const override { return false; }

  private:
    void Show(int coins);
    int coinSub_ = 0;
};
