/*
 * Loads and shows one interstitial at a time; each load drops the old network object and wires the
 * new one's notices to the handlers of the base class.
 */
#include "ads/AdmodInterstitalAd.h"

#include "ads/ActionList.h"
#include "ads/AdConst.h"
#include "ads/AdManager.h"

using namespace engine;

AdmodInterstitalAd::~AdmodInterstitalAd() {
    if (curInterial) curInterial->Destroy();
}

void AdmodInterstitalAd::Request() {
    isWaitingToRequest = false;
    adReady = false;
    isRequesting = true;
    if (curInterial) {
        curInterial->Destroy();
        curInterial.reset();
    }
    if (!AdConst::IsAdMobSDKInit()) return;  // the schedule asks only after initialisation
    curInterial = AdNetworkService::Current().CreateInterstitial(AdConst::admobInterstitialID);
    AdNotices n;
    n.loaded = OnMainThread(alive_, [this] { OnLoadAdSuccess(); });
    std::weak_ptr<bool> alive = alive_;
    n.failedToLoad = [this, alive](const std::string& message) {
        OnMainThread(alive, [this, message] {
            // Without a live AdManager the failure is dropped whole: the unit is not marked for a
            // reload either.
            if (AdManager::IsAlive()) OnFailedLoad(message);
        })();
    };
    n.opening = OnMainThread(alive_, [this] { OnAdOpen(); });
    n.closed = OnMainThread(alive_, [this] { OnAdClose(); });
    curInterial->SetNotices(std::move(n));
    curInterial->Load(AdConst::TestDeviceRequest());
}

bool AdmodInterstitalAd::Show() {
    // Lowered whether or not the show succeeds, so one load serves at most one attempt and
    // IsLoaded stays false until the next load succeeds.
    adReady = false;
    if (!curInterial || !curInterial->IsLoaded()) return false;
    curInterial->Show();
    return true;
}
