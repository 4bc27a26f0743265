#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/AttributionService.h"

// The attribution service's settings, on the object of AdjustAnalytics. The app token is
// a per-build setting, never written in the code: it comes from the environment
// (FD_ATTRIBUTION_APP_TOKEN) or from "attribution.json" in the data folder.
class AdjustConfig : public engine::Behaviour {
  public:
    static constexpr const char* kSettingsFile = "attribution.json";
    static constexpr const char* kTokenVariable = "FD_ATTRIBUTION_APP_TOKEN";

    std::string appToken;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;

    // Fills the fields from the settings file (when present), then the environment.
    void LoadSettings(const std::string& dataDir);
    bool WantsUpdate() const override { return false; }
};
