#pragma once
#include <memory>
#include <vector>

#include "ads/BannerAdModel.h"
#include "engine/core/MonoSingleton.h"

// The banner: requested once a run, once the network is ready; a failed load is retried
// 10 seconds after the first 5-second check that finds the device online. Every 30
// seconds it reports its loads to the ad schedule.
class BannerAdManager : public engine::MonoSingleton<BannerAdManager> {
  public:
    static constexpr float WAITING_REQUEST_TIME = 10;
    static constexpr float ADCHECK_EVENT_TIMECOUNT = 30;
    static constexpr float kFailedCheckSeconds = 5;

    std::vector<std::unique_ptr<BannerAdModel>> mBannerAds;
    int curIndexBannerAd = 0;
    float countDownAdCheckTime = 0;
    int adLoaded = 0;  // loads since the last report
    float times = 0;
    static inline bool isFailedLoadBannerAd = false;  // shared by all units
    bool isRequest = false;
    bool isInitSDK = false;  // set by the ad schedule once the network is ready

    void Awake() override;
    void Update() override;
    // Builds the units on first use; the first call of a run waits for isInitSDK and
    // loads them, later calls do nothing.
    void Request();

  private:
    engine::Routine RequestWhenReady();
    engine::Routine ReloadAfter(BannerAdModel* unit, float seconds);
};
