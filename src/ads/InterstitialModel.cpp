/*
 * Keeps the load state of an interstitial unit and tells InterstitialAdManager when an ad fails to
 * load, opens or closes.
 */
#include "ads/InterstitialModel.h"

#include "ads/AdManager.h"
#include "ads/InterstitialAdManager.h"

using namespace engine;

InterstitialModel::~InterstitialModel() {
    *alive_ = false;
}

void InterstitialModel::OnFailedLoad(const std::string& error) {
    if (AdManager::IsAlive()) AdManager::instance->AddLoadFailedEvent(error, AdType::Force);
    isRequesting = false;
    isWaitingToRequest = true;
    loadFailedTimes += 1;
    // Told last, because the manager may run the waiting fail actions inside this call, and they
    // should find the unit's state already settled.
    if (InterstitialAdManager::IsAlive()) InterstitialAdManager::instance->OnUnitLoadFailed();
}

void InterstitialModel::OnLoadAdSuccess() {
    loadFailedTimes = 0;
    adReady = true;
    isRequesting = false;
}

void InterstitialModel::OnAdClose() {
    isWaitingToRequest = true;
    if (InterstitialAdManager::IsAlive()) InterstitialAdManager::instance->OnUnitClosed();
}

void InterstitialModel::OnAdOpen() {
    if (InterstitialAdManager::IsAlive()) InterstitialAdManager::instance->OnUnitOpened();
}
