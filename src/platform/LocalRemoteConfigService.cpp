/*
 * Fetches a JSON object of settings from a web address or a file and answers key lookups from it,
 * with the defaults behind it. A fetch passes its checks on the caller's thread, then a worker
 * runs Read into a shared result, which Finish takes up later through a posted task or, in
 * fixed-step runs, through DeliverLater. The worker touches no member data, so the fields need no
 * lock. An accepted document is also queued for the cache file, which the constructor loads at the
 * next start.
 */
#include "platform/LocalRemoteConfigService.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/core/MainThread.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/JsonUtility.h"
#include "platform/CappedFileRead.h"
#include "platform/HttpFetch.h"

using namespace engine;

namespace {
std::string CachePath(const std::string& folder) {
    return folder + "/" + LocalRemoteConfigService::kCacheFile;
}

// The cache holds a document we accepted, re-written compactly; numbers may grow in the
// re-write ("1e9" -> "1000000000.0"), so it gets room beyond the document cap.
size_t CacheCap(size_t maxDocumentBytes) {
    // With the default cap of 1048576 bytes this gives 8392704. The fixed 4096 leaves room for the
    // "fetchTime" and "values" wrapper that Finish puts round the document, even when the cap is
    // tiny.
    return maxDocumentBytes * 8 + 4096;
}
}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(Settings settings)
    : settings_(std::move(settings)) {
    if (HttpFetch::IsHttpAddress(settings_.source)) HttpFetch::GlobalInit();
    // Read before the constructor returns, so the last good values answer GetValue before any
    // fetch is made.
    LoadCache();
}

// The cancel flag has to be set before the join, or the join would wait out the transfer. The join
// itself is needed because destroying a joinable std::thread ends the program. A Finish already
// posted to the main thread finds alive_ expired and does nothing.
LocalRemoteConfigService::~LocalRemoteConfigService() {
    *alive_ = false;
    cancel_->store(true);  // a slow server must not hold the quit
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfigService::LoadCache() {
    std::string path = CachePath(settings_.dataFolder);
    if (!FileIo::Exists(path)) return;
    CappedRead read =
        CappedFileRead::Read(path, CacheCap(settings_.maxDocumentBytes), settings_.timeoutMs);
    std::string err = read.error;
    std::optional<nlohmann::json> doc;
    if (read.ok) doc = JsonUtility::Parse(read.text, &err);
    // The object test must come first, since looking up a key on an array or a number throws. On
    // an object without "values" the lookup inserts a null, which then fails the second test.
    if (!doc || !doc->is_object() || !(*doc)["values"].is_object()) {
        Debug::LogError("remote config cache " + path +
                        " ignored: " + (err.empty() ? "not a cache record" : err));
        return;
    }
    active_ = (*doc)["values"];
    // ConfigValue accepts a whole number or a string of digits. A missing or unusable time becomes
    // 0, which FetchAndActivateAsync takes as "never fetched", so the values are used but the next
    // fetch is not throttled.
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
    // Replaces the whole earlier set rather than merging into it, and takes effect at once: the
    // next GetValue already sees it.
    defaults_ = std::move(defaults);
}

// Records the failure and leaves active_ and lastGoodFetch_ as they were. `done` is posted, so it
// does not run inside the caller's own call to FetchAndActivateAsync.
void LocalRemoteConfigService::Fail(FetchFailureReason reason, const std::string& why,
                                    std::function<void()> done, bool routine) {
    const std::string line = "remote config fetch failed: " + why;
    if (routine)
        Debug::LogWarning(line);
    else
        Debug::LogError(line);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    if (done) MainThread::Post(std::move(done));
}

// Runs on the worker, so it is static and works from the copied settings. `error` may hold text
// even after a success (the address and a colon); it means something only when `ok` is false.
LocalRemoteConfigService::Fetched LocalRemoteConfigService::Read(const Settings& s,
                                                                 const std::atomic<bool>* cancel) {
    Fetched f;
    if (HttpFetch::IsHttpAddress(s.source)) {
        HttpResponse r = HttpFetch::Get(s.source, s.timeoutMs, s.maxDocumentBytes, cancel);
        f.ok = r.ok;
        f.text = std::move(r.body);
        f.error = s.source + ": " + r.error;
    } else {
        CappedRead r = CappedFileRead::Read(s.source, s.maxDocumentBytes, s.timeoutMs, cancel);
        f.ok = r.ok;
        f.text = std::move(r.text);
        f.error = r.error;
    }
    return f;
}

// The parameters are taken by value because the coroutine outlives the call that starts it. `self`
// may be dangling after the wait and must not be touched before `alive` has been checked.
Routine LocalRemoteConfigService::DeliverLater(double seconds, std::weak_ptr<bool> alive,
                                               LocalRemoteConfigService* self,
                                               std::shared_ptr<const Fetched> result,
                                               std::function<void()> done) {
    co_await WaitForSecondsRealtime(static_cast<float>(seconds));
    auto a = alive.lock();
    if (!a || !*a) co_return;
    // The worker is bounded by its timeout, so this wait is too.
    if (self->worker_.joinable()) self->worker_.join();
    self->Finish(*result, done);
}

void LocalRemoteConfigService::FetchAndActivateAsync(std::function<void()> done) {
    if (fetching_) {
        // The running fetch answers for both; a second one would only race it.
        Fail(FetchFailureReason::Error, "a fetch is already running", std::move(done));
        return;
    }
    if (settings_.source.empty()) {
        Fail(FetchFailureReason::Error, "no source configured (--remote-config)", std::move(done),
             true);
        return;
    }
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        Fail(FetchFailureReason::Error, "offline", std::move(done), true);
        return;
    }
    int64_t now = Helper::GetTimestampSecond();
    // With an interval of 3600 and a last good fetch at 1000, a call at 2000 is throttled and
    // throttledEndTime is 4600; a call at 4600 goes through. A lastGoodFetch_ of 0 means there is
    // nothing cached to fall back on, so the fetch is allowed.
    if (settings_.minimumFetchIntervalSeconds > 0 && lastGoodFetch_ > 0 &&
        now - lastGoodFetch_ < settings_.minimumFetchIntervalSeconds) {
        // The cached values are already the active ones (LoadCache).
        info_.throttledEndTime = lastGoodFetch_ + settings_.minimumFetchIntervalSeconds;
        info_.fetchTime = lastGoodFetch_;
        Fail(FetchFailureReason::Throttled, "inside the minimum fetch interval", std::move(done),
             true);
        return;
    }
    fetching_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The previous worker has handed in its result by now, but its thread is still joinable, and
    // assigning over a joinable std::thread ends the program.
    if (worker_.joinable()) worker_.join();
    auto result = std::make_shared<Fetched>();
    const bool onFrameClock = settings_.answerAfterSeconds.has_value();
    std::weak_ptr<bool> alive = alive_;
    // `done` is copied into the worker here, before the fixed-step branch below moves it away.
    // `this` is only passed on to the posted task, which checks `alive` before using it.
    worker_ =
        std::thread([this, s = settings_, cancel = cancel_, result, alive, onFrameClock, done] {
            *result = Read(s, cancel.get());
            if (onFrameClock) return;  // DeliverLater picks it up at its fixed time
            MainThread::Post([this, alive, result, done] {
                auto a = alive.lock();
                if (!a || !*a) return;  // the service is gone; nobody waits for this
                Finish(*result, done);
            });
        });
    if (onFrameClock)
        RoutineScheduler::Start(
            DeliverLater(*settings_.answerAfterSeconds, alive, this, result, std::move(done)),
            nullptr);
}

void LocalRemoteConfigService::Finish(const Fetched& result, const std::function<void()>& done) {
    // Cleared before anything else, so that a `done` callback may start the next fetch straight
    // away.
    fetching_ = false;
    if (!result.ok) {
        Fail(FetchFailureReason::Error, result.error, done);
        return;
    }
    std::string err;
    auto doc = JsonUtility::Parse(result.text, &err);
    // Valid JSON is not enough: "[1, 2]" parses but is refused, because GetValue looks keys up in
    // an object. The active values stay in place.
    if (!doc || !doc->is_object()) {
        Fail(FetchFailureReason::Error,
             doc ? "the document is not a JSON object of key -> value" : "the document is " + err,
             done);
        return;
    }
    // The new document replaces the old one whole. A key it no longer carries falls back to its
    // default.
    active_ = std::move(*doc);
    lastGoodFetch_ = Helper::GetTimestampSecond();
    info_.fetchTime = lastGoodFetch_;
    info_.lastFetchStatus = LastFetchStatus::Success;
    nlohmann::json cache = {{"fetchTime", lastGoodFetch_}, {"values", active_}};
    FileWriteQueue::Shared().Enqueue(CachePath(settings_.dataFolder), cache.dump(),
                                     [](bool ok, const std::string& e) {
                                         if (!ok) Debug::LogError("remote config cache: " + e);
                                     });
    // Called last, so the callback already reads the new values and the Success status.
    if (done) done();
}

// A key present in the document wins even when its value is null: {"speed": null} hides a default
// for "speed". A key found in neither place gives an empty ConfigValue.
ConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(*it, ConfigValue::Source::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ConfigValue::Source::Default);
    return {};
}
