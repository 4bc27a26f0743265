/*
 * Serves settings from a JSON document fetched by the browser, falling back to the defaults for
 * keys it lacks. The constructor activates the cached document; FetchAndActivateAsync then checks
 * reachability and origin, registers a token and starts the browser's fetch. The answer comes back
 * through fd_config_landed, which finds the service by that token and hands the text to Landed,
 * where the active values are replaced and cached or Fail records the reason.
 */
#include "platform/web/WebRemoteConfigService.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/core/MainThread.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/JsonUtility.h"
#include "platform/LocalRemoteConfigService.h"
#include "platform/web/SameOrigin.h"

using namespace engine;

namespace {
// Maps the token of each running fetch to the service waiting for it. The pointers do not own: the
// destructor removes its entry, so an answer that comes too late finds nothing.
std::map<int, WebRemoteConfigService*>& Fetches() {
    static std::map<int, WebRemoteConfigService*> m;
    return m;
}
// Starts at 1 because a token_ of 0 means no fetch is under way. Numbers are not reused, so a late
// answer cannot be taken for another service's fetch.
int nextToken = 1;
}  // namespace

// clang-format off
EM_JS(void, fd_config_fetch, (const char* url, int timeoutMs, int maxBytes, int token), {
    const answer = function (ok, text) {
        const n = lengthBytesUTF8(text) + 1;
        const p = _malloc(n);
        stringToUTF8(text, p, n);
        Module._fd_config_landed(token, ok ? 1 : 0, p);
        // The copy lives only for the duration of the call, so the C++ side must take its own copy
        // of the text.
        _free(p);
    };
    const abort = typeof AbortController === "function" ? new AbortController() : null;
    const timer = setTimeout(function () { if (abort) abort.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {cache: "no-cache", credentials: "same-origin",
                              signal: abort ? abort.signal : undefined})
        .then(function (r) {
            // fetch rejects on network failures but not on HTTP error statuses, so those are
            // thrown here. Landed compares this exact text with "HTTP 404", so the two must change
            // together.
            if (!r.ok) throw new Error("HTTP " + r.status);
            return r.text();
        })
        .then(function (text) {
            // Counted in UTF-8 bytes, not JavaScript characters, once the whole body has arrived;
            // a text over the limit is never copied into the game's memory.
            if (lengthBytesUTF8(text) > maxBytes) throw new Error("the document is over " + maxBytes + " bytes");
            answer(true, text);
        })
        .catch(function (e) {
            // Only the timer aborts this request, so an AbortError means the time ran out.
            answer(false, e && e.name === "AbortError" ? "timed out" : String(e && e.message || e));
        })
        .finally(function () { clearTimeout(timer); });
});
EM_JS(char*, fd_page_origin, (), {
    const o = location.origin || "";
    const n = lengthBytesUTF8(o) + 1;
    const p = _malloc(n);
    stringToUTF8(o, p, n);
    return p;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void fd_config_landed(int token, int ok, const char* text) {
    auto it = Fetches().find(token);
    if (it == Fetches().end()) return;  // the service is gone
    WebRemoteConfigService* s = it->second;
    Fetches().erase(it);
    s->Landed(ok != 0, text ? text : "");
}

WebRemoteConfigService::WebRemoteConfigService(std::string source, std::string dataFolder)
    : source_(std::move(source)), dataFolder_(std::move(dataFolder)) {
    LoadCache();
}

WebRemoteConfigService::~WebRemoteConfigService() {
    // The browser's request itself goes on; only its way back to this object is cut.
    if (token_) Fetches().erase(token_);
}

void WebRemoteConfigService::LoadCache() {
    std::string path = dataFolder_ + "/" + LocalRemoteConfigService::kCacheFile;
    if (!FileIo::Exists(path)) return;
    std::string err;
    std::optional<nlohmann::json> doc;
    if (auto text = FileIo::ReadAll(path)) doc = JsonUtility::Parse(*text, &err);
    // Indexing a missing "values" yields null, so a record without it is rejected here along with
    // damaged ones, leaving active_ empty and fetchTime 0.
    if (!doc || !doc->is_object() || !(*doc)["values"].is_object()) {
        Debug::LogError("remote config cache " + path +
                        " ignored: " + (err.empty() ? "not a cache record" : err));
        return;
    }
    active_ = (*doc)["values"];
    // Wrapped in a ConfigValue to borrow its checked integer read: a missing or non-integer time
    // becomes 0 instead of throwing.
    ConfigValue t((*doc)["fetchTime"], ConfigValue::Source::Remote);
    info_.fetchTime = t.LongValue().value_or(0);
}

void WebRemoteConfigService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> done) {
    // Nothing has to be installed in a browser, so the answer is fixed, but it is still posted and
    // not given inside the call.
    if (done) MainThread::Post([done] { done(DependencyStatus::Available); });
}

// Leaves active_ and fetchTime untouched, so the values in force survive a failure. `routine` only
// lowers the log level; Info() reports Failure with Error either way.
void WebRemoteConfigService::Fail(const std::string& why, bool routine) {
    const std::string line = "remote config fetch failed: " + why;
    if (routine)
        Debug::LogWarning(line);
    else
        Debug::LogError(line);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    // Posted because the offline and refused cases get here from within FetchAndActivateAsync,
    // whose caller should not be called back before it returns.
    if (auto done = std::move(done_)) MainThread::Post(std::move(done));
    done_ = nullptr;
}

void WebRemoteConfigService::FetchAndActivateAsync(std::function<void()> done) {
    if (token_) {
        if (done) MainThread::Post(std::move(done));  // the running fetch answers
        return;
    }
    done_ = std::move(done);
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        return Fail("offline", true);
    char* origin = fd_page_origin();
    bool allowed = IsSameOriginAddress(source_, origin ? origin : "");
    std::free(origin);
    if (!allowed) return Fail("refused " + source_ + ": not an address of this site", false);
    info_.lastFetchStatus = LastFetchStatus::Pending;
    token_ = nextToken++;
    Fetches()[token_] = this;
    fd_config_fetch(source_.c_str(), static_cast<int>(kTimeoutMs),
                    static_cast<int>(kMaxDocumentBytes), token_);
}

void WebRemoteConfigService::Landed(bool ok, const std::string& textOrError) {
    token_ = 0;
    // A build without the file is the usual case: the defaults stay, quietly.
    if (!ok) return Fail(source_ + ": " + textOrError, textOrError == "HTTP 404");
    std::string err;
    // A body such as [1,2] parses but has no keys, so it fails like malformed text; both leave
    // before active_ is touched.
    auto doc = JsonUtility::Parse(textOrError, &err);
    if (!doc || !doc->is_object())
        return Fail(
            doc ? "the document is not a JSON object of key -> value" : "the document is " + err,
            false);
    // Replaces the whole set without merging: a key dropped from the new document goes back to its
    // default.
    active_ = std::move(*doc);
    info_.fetchTime = Helper::GetTimestampSecond();
    info_.lastFetchStatus = LastFetchStatus::Success;
    // The same two keys that LoadCache reads back at the next start. A failed write is only
    // logged; the fetch still counts as a success.
    nlohmann::json cache = {{"fetchTime", info_.fetchTime}, {"values", active_}};
    FileWriteQueue::Shared().Enqueue(dataFolder_ + "/" + LocalRemoteConfigService::kCacheFile,
                                     cache.dump(), [](bool written, const std::string& e) {
                                         if (!written) Debug::LogError("remote config cache: " + e);
                                     });
    if (auto done = std::move(done_)) done();
    done_ = nullptr;
}

ConfigValue WebRemoteConfigService::GetValue(const std::string& key) const {
    // Cached values also report Remote, even before any fetch in this run. A key present with a
    // JSON null still hides its default; a key in neither place gives an empty value with source
    // Static.
    if (auto it = active_.find(key); it != active_.end())
        return ConfigValue(*it, ConfigValue::Source::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ConfigValue::Source::Default);
    return {};
}
