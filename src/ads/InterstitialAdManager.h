#pragma once
#include <memory>
#include <vector>

#include "ads/ActionList.h"
#include "ads/InterstitialModel.h"
#include "engine/core/MonoSingleton.h"

// Keeps a forced full-screen ad ready: loads the units, reloads a failed one once the
// device is online again, shows one on request and turns the network's notices into the
// hooks the ad schedule fills.
class InterstitialAdManager : public engine::MonoSingleton<InterstitialAdManager> {
  public:
    static constexpr int MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED = 10;
    static constexpr float TimeWaiting = 10;  // since the last show, before a stand-in unit
    static constexpr float kFailedCheckSeconds = 5;
    static constexpr float kReloadAfterCloseSeconds = 0.2f;

    bool isOnClosedForcedInterestial = false;
    bool isOnLoadedFailed = false;
    ActionList OnCloseForceInterstial;
    ActionList OnFailToshowInterstial;
    ActionList OnOpenInterstial;
    std::vector<std::unique_ptr<InterstitialModel>> mInterstitalAds;
    int forceAdToShow = 0;
    int curIndexInterstitalAd = 0;
    float lastTimeShowing = 0;
    float times = 0;

    void Update() override;

    // Builds the units on first use (one of our network), then loads every one.
    void Request();
    bool IsLoadedAd();
    // True when a unit started showing; otherwise the hooks are emptied.
    bool ShowForceAd(int adToShow);

    // From the units, on the main thread.
    void OnUnitLoadFailed();
    void OnUnitOpened();
    void OnUnitClosed();

    // Whether any unit holds a loaded ad (the state dump).
    bool AnyLoaded() const;

  private:
    void EmptyHooks();
    void AfterClose();
    engine::Routine ReloadAfter(float seconds);
};
