#pragma once
#include <memory>

#include "ads/AdConst.h"
#include "support/RecordingAnalyticsService.h"
#include "support/ScriptedAdNetwork.h"

// The outside services of an ads test: a scripted ad network, nothing initialised yet,
// and a recording analytics service. Install before the ad managers come up.
struct AdTestServices {
    ScriptedAdNetwork* net = nullptr;
    std::shared_ptr<RecordingAnalyticsService> analytics;

    void Install() {
        auto n = std::make_unique<ScriptedAdNetwork>();
        net = n.get();
        AdNetworkService::Install(std::move(n));
        AdConst::Reset();
        analytics = std::make_shared<RecordingAnalyticsService>();
        AnalyticsServices::Install(analytics);
    }
    void Remove() {
        AdNetworkService::Reset();
        AdConst::Reset();
        AnalyticsServices::Install(nullptr);
    }
    int CountEvents(const std::string& name, const std::string& key = "",
                    const std::string& value = "") const {
        int n = 0;
        for (const auto& e : analytics->events)
            if (e.name == name && (key.empty() || e.Value(key) == value)) ++n;
        return n;
    }
};
