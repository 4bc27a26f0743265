/*
 * Queues events until an analytics service is available, then sends them directly. Initialization
 * flushes the queue in its original order and follows it with the opening event. Builders fill one
 * shared name and map through Begin, then hand them to LogEventFirebase, which queues a copy or
 * sends at once.
 */
#include "services/AnalyticManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/AnalyticsService.h"
#include "platform/InstallId.h"

using namespace engine;

void AnalyticManager::Initialization() {
    if (isInitSuccess) return;  // "OpenGame" goes once per run
    AnalyticsService* service = AnalyticsServices::Current();
    if (!service) {
        Debug::LogWarning("Analytics: no analytics service in this run; events keep waiting");
        return;
    }
    service->SetAnalyticsCollectionEnabled(true);
    // A random id kept with the player's files, never a hardware id.
    service->SetUserId(InstallId::LoadOrCreate(Application::persistentDataPath()));
    countConnectionLost = 0;
    // Set before the flush, so that the failure reports and the opening event below are sent
    // instead of queued again.
    isInitSuccess = true;

    std::vector<WaitEvent> waiting;
    waiting.swap(listWaitEvents);
    for (const WaitEvent& e : waiting) {
        try {
            Send(*service, e.eventKey, e.value);
        } catch (const std::exception& ex) {
            // One failing event is reported and the loop moves on to the rest.
            LogDebugAnalytic(LogDebugType::EXCEPTION, e.eventKey, "AnalyticManager", "LogAnalytic",
                             ex.what());
        }
    }
    AnalyticFacts f = readFacts();
    // The profile's level is 0-based: 4 is reported as 5, and -1, before the first level, as 0.
    LogOpenGame(f.level + 1, f.matchCount);
}

void AnalyticManager::LogEventFirebase(const std::string& eventName, const AnalyticParams& values) {
    if (!isInitSuccess) {
        listWaitEvents.push_back({eventName, values});
        return;
    }
    try {
        AnalyticsService* service = AnalyticsServices::Current();
        if (!service) throw std::runtime_error("the analytics service is gone");
        Send(*service, eventName, values);
    } catch (const std::exception& ex) {
        // Goes to the local log because LogDebugAnalytic sends through this same method and could
        // fail again endlessly.
        Debug::LogError(StrCat("Log event failllllllllllllll", eventName, " | ", ex.what()));
    }
}

void AnalyticManager::Send(AnalyticsService& service, const std::string& eventName,
                           const AnalyticParams& values) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(values.size());
    // Absent values are left out of the event altogether, not sent as empty text.
    for (const auto& [key, value] : values)
        if (!value.isAbsent()) parameters.push_back({key, value.ToText()});
    service.LogEvent(eventName, parameters);
}

// Name and map are shared by the builders, so no other event may be built between this call and
// SendBuilt, or it would replace the unfinished one.
void AnalyticManager::Begin(const std::string& name) {
    eventKey = name;
    objEvent.Clear();
}
