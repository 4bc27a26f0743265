#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/RemoteConfigService.h"

// Remote settings for the browser build: the document (a JSON object of key -> value) is
// fetched with the browser's fetch from a same-origin address, by default the build's own
// "remote-config.json" beside the page, so a host changes settings by replacing one file.
// Addresses of other origins are refused. The last good document is kept in the persistent
// folder as the desktop keeps it ("remoteConfig.json") and is active until a new one lands;
// offline, a missing file or an unreadable document leave the active values alone.
class WebRemoteConfigService : public RemoteConfigService {
  public:
    static constexpr const char* kDefaultSource = "remote-config.json";
    static constexpr long kTimeoutMs = 8000;
    static constexpr size_t kMaxDocumentBytes = 1 << 20;

    WebRemoteConfigService(std::string source, std::string dataFolder);
    ~WebRemoteConfigService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaultsAsync(ConfigDefaults defaults) override { defaults_ = std::move(defaults); }
    void FetchAndActivateAsync(std::function<void()> done) override;
    ConfigValue GetValue(const std::string& key) const override;
    ConfigInfo Info() const override { return info_; }

    // The browser's answer (called from the page's script).
    void Landed(bool ok, const std::string& textOrError);

  private:
    void LoadCache();
    void Fail(const std::string& why, bool routine);

    std::string source_, dataFolder_;
    ConfigDefaults defaults_;
    nlohmann::json active_ = nlohmann::json::object();
    ConfigInfo info_;
    std::function<void()> done_;
    int token_ = 0;  // the fetch under way; 0 when none
};
