/*
 * Logs failed saves, picking the level from one flag shared by all threads.
 */
#include "progress/SaveFailureLog.h"

#include <atomic>

#include "engine/core/Debug.h"

using namespace engine;

namespace {
std::atomic<bool> reported{false};
}  // namespace

void SaveFailureLog::Report(const std::string& path, const std::string& reason) {
    // exchange returns the previous value, so of two threads failing together just one logs the
    // error.
    if (!reported.exchange(true)) {
        Debug::LogError(StrCat("Can't save ", path, ": ", reason,
                               " (progress is not being kept; later failures are warnings)"));
        return;
    }
    Debug::LogWarning(StrCat("Can't save ", path, ": ", reason));
}

void SaveFailureLog::ResetForTests() {
    reported = false;
}
