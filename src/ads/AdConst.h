#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AdNetworkService.h"

// The ad network's unit identifiers and its one initialisation per run. Main thread.
class AdConst {
  public:
    using InitCallback = std::function<void(const AdNetworkInitStatus&)>;

    // Settings: the network's unit identifiers and the devices its requests name as test
    // devices (the interstitial and rewarded requests; the banner's names none).
    static inline std::string admobBannerID = "flitterdell-banner-bottom";
    static inline std::string admobInterstitialID = "flitterdell-interstitial";
    static inline std::string admobRewardedID = "flitterdell-rewarded";
    static inline std::vector<std::string> testDeviceIds = {"flitterdell-desktop"};

    // Adds `callback` (may be empty) to those waiting and starts the initialisation
    // unless one is already on its way. The network's answer is brought to the main
    // thread; then the waiting callbacks run with its status, once.
    static void InitAdMobSDK(InitCallback callback);
    static bool IsSDKInitComplete() { return isSDKInitComplete; }
    static bool IsAdMobSDKInit() { return isAdMobSDKInit; }
    static bool IsWaitingAdMobSDKInit() { return isWaitingAdMobSDKInit; }
    // A request for the interstitial and rewarded units, naming the test devices.
    static AdRequest TestDeviceRequest();
    // Back to a run that has not initialised (tests).
    static void Reset();

  private:
    static void OnInitComplete(const AdNetworkInitStatus& status);

    static inline bool isSDKInitComplete = false;
    static inline bool isAdMobSDKInit = false;
    static inline bool isWaitingAdMobSDKInit = false;
    static inline std::vector<InitCallback> adMobInitComplete;
    static inline int generation_ = 0;  // answers of an earlier run are dropped
};
