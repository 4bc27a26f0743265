#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/routine/Routine.h"
#include "platform/RemoteConfigService.h"

// Our remote configuration service. The document is a JSON object of key -> value,
// fetched from `source`: an http(s) address (libcurl, on a worker thread, with a
// timeout) or a file path (read on the worker too). The last good fetch is kept in the
// data folder ("remoteConfig.json") and is what is active until a new fetch lands. A
// fetch inside the minimum interval after the last good one is throttled: the cached
// values are activated and the fetch reports a throttled failure. No source, being
// offline or an unreadable document is a failure that leaves the active values alone.
// Destroying the service (the game quitting) abandons a transfer still under way.
class LocalRemoteConfigService : public RemoteConfigService {
  public:
    struct Settings {
        std::string source;
        std::string dataFolder = ".";
        int64_t minimumFetchIntervalSeconds = 0;
        long timeoutMs = 8000;
        size_t maxDocumentBytes = 1 << 20;
        // Set in fixed-step runs: the answer lands this many seconds of frame time after
        // the fetch began, whenever the worker really finished, so a seeded run repeats.
        std::optional<double> answerAfterSeconds;
    };
    static constexpr const char* kCacheFile = "remoteConfig.json";
    // The answer time of fixed-step runs.
    static constexpr double kFixedStepAnswerSeconds = 0.5;

    explicit LocalRemoteConfigService(Settings settings);
    ~LocalRemoteConfigService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaultsAsync(ConfigDefaults defaults) override;
    void FetchAndActivateAsync(std::function<void()> done) override;
    ConfigValue GetValue(const std::string& key) const override;
    ConfigInfo Info() const override { return info_; }

  private:
    struct Fetched {
        bool ok = false;
        std::string text;
        std::string error;
    };
    // The worker's part: reads the source, bounded in size and time, until *cancel is set.
    static Fetched Read(const Settings& s, const std::atomic<bool>* cancel);
    // Fixed-step runs: waits out the answer time, then for the worker, then lands it.
    static engine::Routine DeliverLater(double seconds, std::weak_ptr<bool> alive,
                                        LocalRemoteConfigService* self,
                                        std::shared_ptr<const Fetched> result,
                                        std::function<void()> done);
    void LoadCache();
    void Finish(const Fetched& result, const std::function<void()>& done);
    // A failure the player would want to know of goes to the error log; being offline or
    // having no source is routine.
    void Fail(FetchFailureReason reason, const std::string& why, std::function<void()> done,
              bool routine = false);

    Settings settings_;
    ConfigDefaults defaults_;
    nlohmann::json active_ = nlohmann::json::object();
    int64_t lastGoodFetch_ = 0;
    ConfigInfo info_;
    bool fetching_ = false;
    std::thread worker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
};
