#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The remote configuration service the game talks to: defaults, one fetch-and-activate,
// typed reads of the values in force and the state of the last fetch. Completions run
// on the main thread.

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* ToString(DependencyStatus s);
const char* ToString(FetchFailureReason r);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTime = 0;  // seconds since 1970-01-01 UTC
    int64_t fetchTime = 0;         // of the values in force; 0 = never fetched
};

// One value as the service holds it. The typed reads answer nothing when the value
// does not read as that type, so a caller can keep its own value and say why.
class ConfigValue {
  public:
    enum class Source { Static, Default, Remote };
    ConfigValue() = default;
    ConfigValue(nlohmann::json raw, Source source) : raw_(std::move(raw)), source_(source) {}

    std::optional<bool> BooleanValue() const;
    std::optional<int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
    // Strings as they are; any other JSON value as its JSON text.
    std::string StringValue() const;
    Source source() const { return source_; }
    const nlohmann::json& raw() const { return raw_; }

  private:
    nlohmann::json raw_;
    Source source_ = Source::Static;
};

using ConfigDefaults = std::map<std::string, nlohmann::json>;

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaultsAsync(ConfigDefaults defaults) = 0;
    // Fetches and activates; `done` runs on the main thread once Info() tells the outcome.
    virtual void FetchAndActivateAsync(std::function<void()> done) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;

    // The service in use: the one installed, or our local one built from the command line
    // (--remote-config SOURCE) and the persistent data folder.
    static RemoteConfigService& Current();
    static void Install(std::unique_ptr<RemoteConfigService> service);
    static void Reset();  // back to the local service on next use
};
