/*
 * Leads a request for a full-screen ad to a loaded unit, and the network's answers back to the
 * hooks. An opening or a failed load runs its hooks at once, while a close only raises a flag that
 * Update hands to AfterClose. The hooks belong to one request and are emptied when it ends or
 * cannot start.
 */
#include "ads/InterstitialAdManager.h"

#include "ads/AdmodInterstitalAd.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
bool Online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}
}  // namespace

void InterstitialAdManager::Request() {
    if (mInterstitalAds.empty()) mInterstitalAds.push_back(std::make_unique<AdmodInterstitalAd>());
    for (auto& unit : mInterstitalAds) unit->Request();
}

bool InterstitialAdManager::IsLoadedAd() {
    const int count = static_cast<int>(mInterstitalAds.size());
    if (count == 0) return false;
    if (curIndexInterstitalAd >= count) curIndexInterstitalAd = 0;
    if (mInterstitalAds[curIndexInterstitalAd]->IsLoaded()) return true;
    if (count > 1 && Time::time - lastTimeShowing >= TimeWaiting) {
        const int next = (curIndexInterstitalAd + 1) % count;
        if (mInterstitalAds[next]->IsLoaded()) {
            curIndexInterstitalAd = next;
            return true;
        }
    }
    return false;
}

bool InterstitialAdManager::ShowForceAd(int adToShow) {
    forceAdToShow = adToShow;
    const int count = static_cast<int>(mInterstitalAds.size());
    if (curIndexInterstitalAd >= count) curIndexInterstitalAd = 0;
    if (count > 0 && mInterstitalAds[curIndexInterstitalAd]->IsLoaded()) {
        lastTimeShowing = static_cast<float>(Time::time);
        if (mInterstitalAds[curIndexInterstitalAd]->Show()) return true;
    }
    // The hooks are dropped here without being run, so the caller learns of the failure from the
    // return value alone.
    EmptyHooks();
    forceAdToShow = 0;
    return false;
}

void InterstitialAdManager::EmptyHooks() {
    OnCloseForceInterstial.clear();
    OnFailToshowInterstial.clear();
    OnOpenInterstial.clear();
}

void InterstitialAdManager::OnUnitLoadFailed() {
    isOnLoadedFailed = true;
    // The ad the schedule waits for will not come: its action runs now, and only now.
    ActionList fail = std::move(OnFailToshowInterstial);
    // The fail actions are already in a local list, so emptying does not lose them, and hooks that
    // an action fills during the run survive.
    EmptyHooks();
    RunOnce(fail);
}

void InterstitialAdManager::OnUnitOpened() {
    RunOnce(OnOpenInterstial);
}

void InterstitialAdManager::OnUnitClosed() {
    OnOpenInterstial.clear();
    isOnClosedForcedInterestial = true;
}

void InterstitialAdManager::Update() {
    if (isOnClosedForcedInterestial) AfterClose();
    if (isOnLoadedFailed) {
        times += Time::deltaTime;
        if (times >= kFailedCheckSeconds) {
            times = 0;
            // Offline, the check comes round again until the network is back.
            if (Online()) {
                isOnLoadedFailed = false;
                StartCoroutine(ReloadAfter(MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED));
            }
        }
    }
}

void InterstitialAdManager::AfterClose() {
    isOnClosedForcedInterestial = false;
    const int count = static_cast<int>(mInterstitalAds.size());
    // Moves on to the next unit and wraps round: with two units, index 1 goes back to 0.
    if (count > 0) curIndexInterstitalAd = (curIndexInterstitalAd + 1) % count;
    // For a request of 2, the first close leaves 1 and the close hooks go on waiting; the second
    // leaves 0 and runs them.
    forceAdToShow -= 1;
    if (forceAdToShow <= 0) {
        ActionList close = std::move(OnCloseForceInterstial);
        OnCloseForceInterstial.clear();
        OnFailToshowInterstial.clear();
        RunOnce(close);
    } else {
        // The next ad of a row: the loaded unit with the highest index.
        for (int i = count - 1; i >= 0; --i)
            if (mInterstitalAds[i]->IsLoaded()) {
                curIndexInterstitalAd = i;
                mInterstitalAds[i]->Show();
                break;
            }
    }
    StartCoroutine(ReloadAfter(kReloadAfterCloseSeconds));
}

Routine InterstitialAdManager::ReloadAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    // Takes every unit marked as waiting, whether it closed or failed, so the short reload after a
    // close can also serve an earlier failure. Requesting lowers the mark, and an overlapping
    // routine then skips the unit.
    for (auto& unit : mInterstitalAds)
        if (unit->IsWaitingToRequest()) unit->Request();
}

bool InterstitialAdManager::AnyLoaded() const {
    for (auto& unit : mInterstitalAds)
        if (unit->IsLoaded()) return true;
    return false;
}
