/*
 * Turns the attribution enums into fixed text; the returned pointers are string literals, so
 * callers never free them.
 */
#include "platform/AttributionService.h"

const char* AttributionEnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel l) {
    switch (l) {
        case AttributionLogLevel::Verbose:
            return "Verbose";
        case AttributionLogLevel::Debug:
            return "Debug";
        case AttributionLogLevel::Info:
            return "Info";
        case AttributionLogLevel::Warn:
            return "Warn";
        case AttributionLogLevel::Error:
            return "Error";
        case AttributionLogLevel::Assert:
            return "Assert";
        case AttributionLogLevel::Suppress:
            return "Suppress";
    }
    // Reached only by a value outside the enum, such as a bad cast. A new level needs its own
    // case, or it reads as "Info".
    return "Info";
}
