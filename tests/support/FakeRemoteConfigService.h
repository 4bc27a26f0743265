/*
 * Scripts a remote config backend. A test sets the next outcome, the code under test fetches, and
 * CompleteFetch turns the script into the active values and the fetch info before posting the
 * callback. With holdFetch set, the test calls CompleteFetch itself, which leaves room to check
 * the state during a fetch. GetValue and Info read that same state directly, so they show the new
 * result before the posted callback has run.
 */
#pragma once
#include <stdexcept>

#include "engine/core/MainThread.h"
#include "platform/RemoteConfigService.h"

// Test double: the test scripts the dependency answer and the outcome of the next
// fetch; completions come through the main-thread queue like the real ones.
class FakeRemoteConfigService : public RemoteConfigService {
  public:
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    LastFetchStatus nextStatus = LastFetchStatus::Success;
    FetchFailureReason nextReason = FetchFailureReason::Error;
    nlohmann::json nextValues = nlohmann::json::object();  // activated by a successful fetch
    nlohmann::json active = nlohmann::json::object();
    ConfigDefaults defaults;
    ConfigInfo info;
    bool throwOnFetch = false;
    bool holdFetch = false;  // keep the fetch open until CompleteFetch()
    int fetchCalls = 0;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        // Copied now, so changing dependencyStatus later does not alter an answer already queued.
        auto s = dependencyStatus;
        engine::MainThread::Post([done, s] { done(s); });
    }
    void SetDefaultsAsync(ConfigDefaults d) override { defaults = std::move(d); }
    void FetchAndActivateAsync(std::function<void()> done) override {
        ++fetchCalls;
        // The call is already counted, but done is neither stored nor called.
        if (throwOnFetch) throw std::runtime_error("fetch refused");
        pending_ = std::move(done);
        if (!holdFetch) CompleteFetch();
    }
    void CompleteFetch() {
        info.lastFetchStatus = nextStatus;
        info.lastFetchFailureReason = nextReason;
        // Other outcomes leave active and fetchTime as the last success set them.
        if (nextStatus == LastFetchStatus::Success) {
            active = nextValues;
            info.fetchTime = 1700000000;
        }
        // The throttle end lies 3600 after the fetchTime a success reports, and it stays set after
        // later fetches.
        if (nextStatus == LastFetchStatus::Failure && nextReason == FetchFailureReason::Throttled)
            info.throttledEndTime = 1700003600;
        // Posted rather than called, so done runs only when the main-thread queue is processed,
        // even if the fetch completes at once.
        if (auto d = std::move(pending_)) engine::MainThread::Post(std::move(d));
    }
    ConfigValue GetValue(const std::string& key) const override {
        // Fetched values win over defaults; a key in neither gives a default-constructed
        // ConfigValue.
        if (auto it = active.find(key); it != active.end())
            return ConfigValue(*it, ConfigValue::Source::Remote);
        if (auto it = defaults.find(key); it != defaults.end())
            return ConfigValue(it->second, ConfigValue::Source::Default);
        return {};
    }
    ConfigInfo Info() const override { return info; }

  private:
    std::function<void()> pending_;
};
