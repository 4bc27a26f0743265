#include "platform/LocalRemoteConfigService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/core/MainThread.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/JsonUtility.h"
#include "platform/HttpFetch.h"

namespace {
std::string CachePath(const std::string& folder) {
    return folder + "/" + LocalRemoteConfigService::kCacheFile;
}
}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(Settings settings)
    : settings_(std::move(settings)) {
    if (HttpFetch::IsHttpAddress(settings_.source)) HttpFetch::GlobalInit();
    LoadCache();
}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    *alive_ = false;
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfigService::LoadCache() {
    std::string path = CachePath(settings_.dataFolder);
    if (!FileIo::Exists(path)) return;
    std::string err;
    auto text = FileIo::ReadAll(path, &err);
    std::optional<nlohmann::json> doc;
    if (text) doc = JsonUtility::Parse(*text, &err);
    if (!doc || !doc->is_object() || !(*doc)["values"].is_object()) {
        Debug::LogWarning("remote config cache ignored: " + (err.empty() ? path : err));
        return;
    }
    active_ = (*doc)["values"];
    ConfigValue t((*doc)["fetchTime"], ConfigValue::Source::Remote);
    lastGoodFetch_ = t.LongValue().value_or(0);
    info_.fetchTime = lastGoodFetch_;
}

void LocalRemoteConfigService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // Nothing to install locally: the answer still comes on a later main-thread turn.
    if (done) MainThread::Post([done] { done(DependencyStatus::Available); });
}

void LocalRemoteConfigService::SetDefaultsAsync(ConfigDefaults defaults) {
    defaults_ = std::move(defaults);
}

void LocalRemoteConfigService::Fail(FetchFailureReason reason, const std::string& why,
                                    std::function<void()> done) {
    Debug::LogWarning("remote config fetch failed: " + why);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    if (done) MainThread::Post(std::move(done));
}

void LocalRemoteConfigService::FetchAndActivateAsync(std::function<void()> done) {
    if (fetching_) {
        // The running fetch answers for both; a second one would only race it.
        Fail(FetchFailureReason::Error, "a fetch is already running", std::move(done));
        return;
    }
    if (settings_.source.empty()) {
        Fail(FetchFailureReason::Error, "no source configured (--remote-config)", std::move(done));
        return;
    }
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        Fail(FetchFailureReason::Error, "offline", std::move(done));
        return;
    }
    int64_t now = Helper::GetTimestampSecond();
    if (settings_.minimumFetchIntervalSeconds > 0 && lastGoodFetch_ > 0 &&
        now - lastGoodFetch_ < settings_.minimumFetchIntervalSeconds) {
        // The cached values are already the active ones (LoadCache).
        info_.throttledEndTime = lastGoodFetch_ + settings_.minimumFetchIntervalSeconds;
        info_.fetchTime = lastGoodFetch_;
        Fail(FetchFailureReason::Throttled, "inside the minimum fetch interval", std::move(done));
        return;
    }
    fetching_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    if (worker_.joinable()) worker_.join();
    std::weak_ptr<bool> alive = alive_;
    Settings s = settings_;
    worker_ = std::thread([this, s, alive, done = std::move(done)] {
        Fetched f;
        if (HttpFetch::IsHttpAddress(s.source)) {
            HttpResponse r = HttpFetch::Get(s.source, s.timeoutMs, s.maxDocumentBytes);
            f.ok = r.ok;
            f.text = std::move(r.body);
            f.error = r.error;
        } else {
            std::string err;
            auto text = FileIo::ReadAll(s.source, &err);
            f.ok = text.has_value() && text->size() <= s.maxDocumentBytes;
            if (text) f.text = std::move(*text);
            f.error = text ? (f.ok ? "" : "document too large") : err;
        }
        MainThread::Post([this, alive, f = std::move(f), done] {
            auto a = alive.lock();
            if (!a || !*a) return;  // the service is gone; nobody waits for this
            Finish(f, done);
        });
    });
}

void LocalRemoteConfigService::Finish(const Fetched& result, const std::function<void()>& done) {
    fetching_ = false;
    if (!result.ok) {
        Fail(FetchFailureReason::Error, result.error, done);
        return;
    }
    std::string err;
    auto doc = JsonUtility::Parse(result.text, &err);
    if (!doc || !doc->is_object()) {
        Fail(FetchFailureReason::Error,
             doc ? "the document is not a JSON object of key -> value" : "the document is " + err,
             done);
        return;
    }
    active_ = std::move(*doc);
    lastGoodFetch_ = Helper::GetTimestampSecond();
    info_.fetchTime = lastGoodFetch_;
    info_.lastFetchStatus = LastFetchStatus::Success;
    nlohmann::json cache = {{"fetchTime", lastGoodFetch_}, {"values", active_}};
    FileWriteQueue::Shared().Enqueue(CachePath(settings_.dataFolder), cache.dump(),
                                     [](bool ok, const std::string& e) {
                                         if (!ok) Debug::LogWarning("remote config cache: " + e);
                                     });
    if (done) done();
}

ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(*it, ConfigValue::Source::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ConfigValue::Source::Default);
    return {};
}
