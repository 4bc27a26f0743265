#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "services/AdVocabulary.h"
#include "services/AnalyticFacts.h"
#include "services/AnalyticParams.h"

class AnalyticsService;

enum class LogDebugType { NONE = 0, LOG = 1, ERROR = 2, EXCEPTION = 4 };

// An event logged before the service was ready; it owns a copy of its parameters.
struct WaitEvent {
    std::string eventKey;
    AnalyticParams value;
};

// The one place gameplay events go to the analytics service. Until the service is ready
// (Initialization) events wait in order; from then on they are sent at once.
class AnalyticManager : public engine::MonoSingleton<AnalyticManager> {
  public:
    std::vector<WaitEvent> listWaitEvents;
    bool isInitSuccess = false;
    int countConnectionLost = 0;
    std::string eventKey;
    AnalyticParams objEvent;

    // Where the events read the game's state; tests put their own facts here.
    std::function<AnalyticFacts()> readFacts = &AnalyticFacts::Read;

    // Called once the service's dependencies are available: flushes the waiting events,
    // then sends "OpenGame".
    void Initialization();
    void LogEventFirebase(const std::string& eventName, const AnalyticParams& values);

    void LogOpenGame(int lvl, int matchCount);
    void LogMatchStart();
    void LogMatchEnd(int match);
    void LogMatchEnd_N(int match);
    void LogTutorial(int step);
    void LogCoinChange(int amount, const std::string& source);
    void LogAd(AdAction action, AdType type, const std::string& buttonClick,
               AdNetwork adNetwork = AdNetwork::Admob);
    void LogAdCheck(const std::array<int, 3>& requestAd, const std::array<int, 3>& loadedAd);
    void LogAdFailed(const std::string& failedContent, const std::array<int, 3>& count);
    void LogDynamicLink(const std::string& url, const std::string& type, const std::string& value,
                        const std::string& campain, const std::string& adGroup);
    void LogDebugAnalytic(LogDebugType logDebugType, const std::string& function,
                          const std::string& className, const std::string& feature,
                          const std::string& log);

    // The link as the deep-link event sends it: 25 characters or more are cut to the 24
    // that start 25 before the end.
    static std::string CutLink(const std::string& url);

  private:
    // Builds the service's parameters and sends; throws what the service throws.
    void Send(AnalyticsService& service, const std::string& eventName,
              const AnalyticParams& values);
    // Starts a builder: names the event and empties the shared map.
    void Begin(const std::string& name);
    void SendBuilt() { LogEventFirebase(eventKey, objEvent); }
};
