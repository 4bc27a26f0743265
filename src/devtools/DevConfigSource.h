#pragma once
#include "platform/RemoteConfigService.h"

// Where a remote setting in force came from: "default" (the game's own value, handed to
// the service), "fetch" (this run's fetch) or "cache" (the last good fetch of an earlier
// run, kept in the data folder, because this run's fetch failed, was throttled or has
// not landed yet).
namespace DevConfigSource {
const char* Name(ConfigValue::Source source, const ConfigInfo& info);
}
