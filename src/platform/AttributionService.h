#pragma once
#include <string>

#include "platform/ServiceSlot.h"

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

const char* AttributionEnvironmentName(AttributionEnvironment e);
const char* AttributionLogLevelName(AttributionLogLevel l);

// What the attribution service is started with.
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    // The service refuses the silent level unless this is set.
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
};

// The attribution service: started once, then it tracks installs and sessions itself.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void Start(const AttributionConfig& config) = 0;
};

using AttributionServices = ServiceSlot<AttributionService>;
