#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// A pack button of the shop or of the out-of-rotate offer: its price, a marker shown
// while a price is still loading, and the buy button.
class PackView : public engine::Behaviour {
  public:
    engine::Text* txtPrice = nullptr;
    engine::GameObject* loadingWaitingPrice = nullptr;
    engine::Button* btnBuy = nullptr;

    void Start() override { InitPack(); }
    bool WantsUpdate() const override { return false; }

    virtual void InitPack();
    virtual void OnClickBuy() = 0;
    virtual void OnShow() {}

    // The analytics source and the ad reason of a pack: "BuyRotate" and its source.
    static std::string Reason(const std::string& source) { return "BuyRotate" + source; }

  protected:
    // Hands `rotates` to the player: counted for the coming count-up, celebrated by the
    // claim popup, and saved. With playAnimAfter the count-up plays when the claim popup
    // closes; otherwise when the shop closes.
    static void GrantRotates(int rotates, bool playAnimAfter);
};
