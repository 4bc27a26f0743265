/*
 * Layers the attribution settings: field defaults first, then the JSON file, then the environment
 * for the token. Each key missing from the file leaves its field as it was, and a missing file is
 * passed over silently.
 */
#include "services/AdjustConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/io/FileIo.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {
AttributionLogLevel LevelFromName(const std::string& name, AttributionLogLevel fallback) {
    // Relies on the levels being numbered without gaps from 0 up to Suppress as the last. The name
    // must match exactly, including case; otherwise the fallback is returned.
    for (int i = 0; i <= static_cast<int>(AttributionLogLevel::Suppress); ++i) {
        auto l = static_cast<AttributionLogLevel>(i);
        if (name == AttributionLogLevelName(l)) return l;
    }
    return fallback;
}
}  // namespace

void AdjustConfig::LoadSettings(const std::string& dataDir) {
    std::string path = dataDir + "/" + kSettingsFile;
    if (auto text = FileIo::ReadAll(path)) {
        auto parsed = JsonUtility::Parse(*text);
        // Text that fails to parse becomes a null value, which takes the same warning path as a
        // non-object.
        const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
        if (j.is_object()) {
            appToken = j.value("appToken", appToken);
            logLevel = LevelFromName(j.value("logLevel", std::string()), logLevel);
            sendInBackground = j.value("sendInBackground", sendInBackground);
            eventBuffering = j.value("eventBuffering", eventBuffering);
            launchDeferredDeeplink = j.value("launchDeferredDeeplink", launchDeferredDeeplink);
        } else {
            Debug::LogWarning(StrCat(path, " is not a JSON object; attribution keeps defaults"));
        }
    }
    // Runs last so it overrides the file; a variable set to empty text is ignored.
    if (const char* token = std::getenv(kTokenVariable); token && *token) appToken = token;
}
