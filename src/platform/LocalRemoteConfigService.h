#pragma once
#include <memory>
#include <mutex>
#include <thread>

#include "platform/RemoteConfigService.h"

// Our remote configuration service. The document is a JSON object of key -> value,
// fetched from `source`: an http(s) address (libcurl, on a worker thread, with a
// timeout) or a file path (read on the worker too). The last good fetch is kept in the
// data folder ("remoteConfig.json") and is what is active until a new fetch lands. A
// fetch inside the minimum interval after the last good one is throttled: the cached
// values are activated and the fetch reports a throttled failure. No source, being
// offline or an unreadable document is a failure that leaves the active values alone.
class LocalRemoteConfigService : public RemoteConfigService {
  public:
    struct Settings {
        std::string source;
        std::string dataFolder = ".";
        int64_t minimumFetchIntervalSeconds = 0;
        long timeoutMs = 8000;
        size_t maxDocumentBytes = 1 << 20;
    };
    static constexpr const char* kCacheFile = "remoteConfig.json";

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
    void LoadCache();
    void Finish(const Fetched& result, const std::function<void()>& done);
    void Fail(FetchFailureReason reason, const std::string& why, std::function<void()> done);

    Settings settings_;
    ConfigDefaults defaults_;
    nlohmann::json active_ = nlohmann::json::object();
    int64_t lastGoodFetch_ = 0;
    ConfigInfo info_;
    bool fetching_ = false;
    std::thread worker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
