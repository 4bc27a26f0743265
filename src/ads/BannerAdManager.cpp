/*
 * Loads the banner, retries failed loads and reports the number of loads to AdManager. Units
 * answer through fields that Update polls: a load raises adLoaded, while a failure sets the shared
 * failure flag and the unit's own waiting mark.
 */
#include "ads/BannerAdManager.h"

#include "ads/AdManager.h"
#include "ads/AdmobBannerAd.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
bool Online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}
}  // namespace

void BannerAdManager::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    isFailedLoadBannerAd = false;
}

void BannerAdManager::Request() {
    if (mBannerAds.empty()) mBannerAds.push_back(std::make_unique<AdmobBannerAd>());
    if (isRequest) return;
    isRequest = true;
    StartCoroutine(RequestWhenReady());
}

Routine BannerAdManager::RequestWhenReady() {
    co_await WaitUntil([this] { return isInitSDK; });
    for (auto& unit : mBannerAds) unit->Request();
}

void BannerAdManager::Update() {
    if (isFailedLoadBannerAd) {
        times += Time::deltaTime;
        if (times >= kFailedCheckSeconds) {
            times = 0;
            // Offline, the flag stays up and the timer starts again, so the check repeats until
            // the network is back.
            if (Online()) {
                isFailedLoadBannerAd = false;
                for (auto& unit : mBannerAds) {
                    if (!unit->IsWaitingToRequest) continue;
                    // Cleared before the wait, so a later check does not pick this unit again
                    // while its reload is pending.
                    unit->IsWaitingToRequest = false;
                    StartCoroutine(ReloadAfter(unit.get(), WAITING_REQUEST_TIME));
                    break;
                }
            }
        }
    }
    if (!isRequest) return;
    countDownAdCheckTime -= Time::deltaTime;
    if (countDownAdCheckTime > 0) return;
    // The countdown starts at zero, so the first report falls in the first update after Request. A
    // period without loads is reported as 0, but only when online.
    countDownAdCheckTime = ADCHECK_EVENT_TIMECOUNT;
    if (adLoaded > 0) {
        if (AdManager::IsAlive()) AdManager::instance->BannerShowAnalytic(adLoaded);
        adLoaded = 0;
    } else if (Online() && AdManager::IsAlive()) {
        AdManager::instance->BannerShowAnalytic(0);
    }
}

Routine BannerAdManager::ReloadAfter(BannerAdModel* unit, float seconds) {
    co_await WaitForSeconds(seconds);
    unit->Request();
}
