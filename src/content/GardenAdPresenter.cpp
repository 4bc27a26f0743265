/*
 * Turns the ad network's requests into views on the shared overlay. Cards and videos are handed
 * their callbacks and then look after themselves, while the banner is remembered here so it can be
 * replaced, hidden and measured.
 */
#include "content/GardenAdPresenter.h"

#include <memory>

#include "content/AdViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

using namespace engine;

Weak<GameObject>& GardenAdPresenter::Banner() {
    static Weak<GameObject> banner;
    return banner;
}

void GardenAdPresenter::Install() {
    AdPresenter::Install(std::make_shared<GardenAdPresenter>());
}

void GardenAdPresenter::ShowInterstitial(int creative, float closableAfter,
                                         std::function<void()> closed) {
    AdViews::MakeCard(AdViews::Overlay(), creative, closableAfter, std::move(closed));
}

void GardenAdPresenter::ShowRewarded(int creative, float seconds, std::function<void()> earned,
                                     std::function<void()> closed) {
    AdViews::MakeVideo(AdViews::Overlay(), creative, seconds, std::move(earned), std::move(closed));
}

void GardenAdPresenter::ShowBanner(int creative) {
    // Removing the old one first keeps it to one banner at a time.
    HideBanner();
    GameObject* banner = AdViews::MakeBanner(AdViews::Overlay(), creative);
    banner->transform()->SetAsFirstSibling();  // full-screen ads draw over it
    Banner() = banner;
}

void GardenAdPresenter::HideBanner() {
    if (GameObject* old = Banner().get()) Object::Destroy(old);
    // Clearing the handle makes the height read 0 at once, however long the destroyed object
    // lingers.
    Banner().reset();
}

float GardenAdPresenter::BannerPixelHeight() {
    GameObject* banner = Banner().get();
    if (!banner || !banner->activeInHierarchy()) return 0;
    Canvas* canvas = banner->GetComponentInParent<Canvas>();
    // Converts canvas units to pixels: at a scale factor of 0.5 the 150 units take 75.
    return AdViews::kBannerHeight * (canvas ? canvas->scaleFactor() : 1.f);
}
