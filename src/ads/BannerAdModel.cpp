/*
 * Keeps the request state of a banner unit and passes its load results on to analytics, AdManager
 * and BannerAdManager.
 */
#include "ads/BannerAdModel.h"

#include "ads/AdManager.h"
#include "ads/BannerAdManager.h"
#include "services/AnalyticManager.h"

using namespace engine;

BannerAdModel::~BannerAdModel() {
    *alive_ = false;
}

void BannerAdModel::AdLoaded() {
    failedTimes = 0;
    isRequesting = false;
    if (AnalyticManager::IsAlive())
        AnalyticManager::instance->LogAd(AdAction::Trigger, AdType::Banner, "NULL",
                                         AdNetwork::Admob);
    if (BannerAdManager::IsAlive()) BannerAdManager::instance->adLoaded += 1;
}

void BannerAdModel::AdLoadFail(const std::string& error) {
    if (AdManager::IsAlive()) AdManager::instance->AddLoadFailedEvent(error, AdType::Banner);
    isRequesting = false;
    // A retry needs both marks: this one starts the manager's timed check, the next tells that
    // check which unit to reload.
    BannerAdManager::isFailedLoadBannerAd = true;
    IsWaitingToRequest = true;
    failedTimes += 1;
}
