/*
 * Creates the banner view on the first request and reuses it for every later load, with the
 * results brought to the main thread before they touch the unit.
 */
#include "ads/AdmobBannerAd.h"

#include "ads/ActionList.h"
#include "ads/AdConst.h"

using namespace engine;

AdmobBannerAd::~AdmobBannerAd() {
    if (bannerView) bannerView->Destroy();
}

void AdmobBannerAd::Request() {
    IsWaitingToRequest = false;
    if (!bannerView) {
        bannerView = AdNetworkService::Current().CreateBanner(
            AdConst::admobBannerID, BannerSize::AdaptiveFullWidth, BannerPosition::Bottom);
        AdNotices n;
        n.loaded = OnMainThread(alive_, [this] { AdLoaded(); });
        std::weak_ptr<bool> alive = alive_;
        n.failedToLoad = [this, alive](const std::string& message) {
            OnMainThread(alive, [this, message] { AdLoadFail(message); })();
        };
        bannerView->SetNotices(std::move(n));  // opening, closing, leaving: nothing to do
    }
    // The view and its notices stay in place when the network is not initialised, so a later
    // request goes straight to loading.
    if (!AdConst::IsAdMobSDKInit()) return;
    isRequesting = true;
    bannerView->Load(AdRequestBuilder().Build());
}

void AdmobBannerAd::Show() {
    if (bannerView) bannerView->Show();
}
