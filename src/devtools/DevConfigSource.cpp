/*
 * Labels a setting's origin; the last fetch status matters only for values marked Remote.
 */
#include "devtools/DevConfigSource.h"

namespace DevConfigSource {

const char* Name(ConfigValue::Source source, const ConfigInfo& info) {
    if (source != ConfigValue::Source::Remote) return "default";
    return info.lastFetchStatus == LastFetchStatus::Success ? "fetch" : "cache";
}

}  // namespace DevConfigSource
