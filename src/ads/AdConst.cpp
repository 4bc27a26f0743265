/*
 * Starts the ad network and tells those who wait for it. Requests gather in one list while a
 * single start is under way; the network's answer is posted to the main thread, where
 * OnInitComplete empties the list.
 */
#include "ads/AdConst.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"

using namespace engine;

void AdConst::InitAdMobSDK(InitCallback callback) {
    if (callback) adMobInitComplete.push_back(std::move(callback));
    if (isWaitingAdMobSDKInit) return;
    isWaitingAdMobSDKInit = true;
    // Reset raises the generation, so an answer asked for under 0 is ignored once it stands at 1.
    const int generation = generation_;
    AdNetworkService::Current().Initialize([generation](const AdNetworkInitStatus& status) {
        // The network answers on its own thread.
        MainThread::Post([generation, status] {
            if (generation == generation_) OnInitComplete(status);
        });
    });
}

void AdConst::OnInitComplete(const AdNetworkInitStatus& status) {
    isAdMobSDKInit = true;
    isWaitingAdMobSDKInit = false;
    Debug::Log("ad network initialised: " + status.description);
    // Callbacks added while these run wait for nothing more: the network is up.
    auto waiting = std::move(adMobInitComplete);
    adMobInitComplete.clear();
    for (auto& fn : waiting)
        if (fn) fn(status);
    // Set last, so whoever polls this flag goes on only after the waiting callbacks have run.
    isSDKInitComplete = true;
}

AdRequest AdConst::TestDeviceRequest() {
    AdRequestBuilder builder;
    for (const auto& id : testDeviceIds) builder.AddTestDevice(id);
    return builder.Build();
}

void AdConst::Reset() {
    isSDKInitComplete = false;
    isAdMobSDKInit = false;
    isWaitingAdMobSDKInit = false;
    adMobInitComplete.clear();
    ++generation_;
}
