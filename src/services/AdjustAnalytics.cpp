/*
 * Copies the settings component into the attribution service's configuration and starts the
 * service once, during Awake. The settings must therefore be on the same object and loaded
 * beforehand; later changes to them do not reach this configuration. If either the settings or the
 * service is missing, it logs that and started_ stays false.
 */
#include "services/AdjustAnalytics.h"

#include "engine/core/Debug.h"
#include "services/AdjustConfig.h"

using namespace engine;

void AdjustAnalytics::Awake() {
    MonoSingleton::Awake();
    // A duplicate must not start the service a second time.
    if (instance != this) return;
    const AdjustConfig* settings = GetComponent<AdjustConfig>();
    if (!settings) {
        Debug::LogError("AdjustAnalytics: the attribution settings are missing");
        return;
    }
    AttributionService* service = AttributionServices::Current();
    if (!service) {
        Debug::LogWarning("AdjustAnalytics: no attribution service in this run");
        return;
    }
    AttributionConfig config;
    config.appToken = settings->appToken;
    config.environment = AttributionEnvironment::Production;
    // The silent level is only honoured when it is the one chosen.
    config.allowSuppressLogLevel = settings->logLevel == AttributionLogLevel::Suppress;
    config.logLevel = settings->logLevel;
    config.sendInBackground = settings->sendInBackground;
    config.eventBufferingEnabled = settings->eventBuffering;
    config.launchDeferredDeeplink = settings->launchDeferredDeeplink;
    service->Start(config);
    started_ = true;
    Debug::Log(StrCat("Attribution environment: ", AttributionEnvironmentName(config.environment)));
}
