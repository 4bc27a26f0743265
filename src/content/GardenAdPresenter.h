#pragma once
#include "engine/core/Object.h"
#include "platform/AdPresenter.h"

namespace engine {
class GameObject;
}  // namespace engine

// Draws the local ad network's ads with the views of AdViews.
class GardenAdPresenter : public AdPresenter {
  public:
    void ShowInterstitial(int creative, float closableAfter, std::function<void()> closed) override;
    void ShowRewarded(int creative, float seconds, std::function<void()> earned,
                      std::function<void()> closed) override;
    void ShowBanner(int creative) override;
    void HideBanner() override;

    // Screen pixels the banner takes at the bottom; 0 when there is none.
    static float BannerPixelHeight();
    // Installs one as the network's presenter.
    static void Install();

  private:
    static engine::Weak<engine::GameObject>& Banner();
};
