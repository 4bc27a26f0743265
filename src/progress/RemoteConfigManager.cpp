/*
 * Holds tunable values, replaces them with fetched ones that pass their checks, and runs the
 * actions that waited for the fetch. The constructor builds one Entry per key, whose closures
 * refer to a field, so defaults, reading and the state dump all walk the same table. Awake
 * overlays the authored records, then Start leads to InitDefaultConfig, the fetch and ReadValues.
 * The handled outcomes, failures included, end in EndFetch, which releases the waiting actions.
 * Deep links take a separate path: they are parsed, remembered and passed to analytics.
 */
#include "progress/RemoteConfigManager.h"

#include <charconv>
#include <ctime>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/io/JsonUtility.h"
#include "engine/io/StateDump.h"
#include "platform/DeepLinkService.h"
#include "services/AnalyticManager.h"

using namespace engine;

namespace {
std::string FormatUtc(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or it would match at each position and the loop would
// not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

template <class F>
nlohmann::json Boxed(const F& v) {
    return JsonUtility::ToJsonValue(v);
}

using ValueRange = RemoteConfigManager::ValueRange;
using MemberRange = RemoteConfigManager::MemberRange;

std::string Number(double v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Outside(const std::string& value, ValueRange r) {
    return value + " is outside " + Number(r.lo) + ".." + Number(r.hi);
}

bool Within(double v, ValueRange r) {
    return v >= r.lo && v <= r.hi;  // false for NaN
}

// Outside text goes into one log line: a whole document would flood the log.
std::string Shortened(const std::string& text) {
    constexpr size_t kMax = 200;
    if (text.size() <= kMax) return text;
    return text.substr(0, kMax) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The field is written only after its checks pass, so a refused value leaves it as it was. In the
// returns below the comma operator fills `why` and then yields false. A bool ignores `range`.
template <class F>
bool ReadScalar(const ConfigValue& cv, F& field, ValueRange range, std::string& why) {
    if constexpr (std::is_same_v<F, bool>) {
        auto v = cv.BooleanValue();
        if (!v) return why = "not a boolean", false;
        field = *v;
    } else if constexpr (std::is_same_v<F, int>) {
        auto v = cv.LongValue();
        if (!v) return why = "not a whole number", false;
        // Checked before the cast to int: 4294967301 would be cut to 5 and then look like a valid
        // count.
        if (!Within(static_cast<double>(*v), range))
            return why = Outside(std::to_string(*v), range), false;
        field = static_cast<int>(*v);
    } else {
        auto v = cv.DoubleValue();
        if (!v) return why = "not a number", false;
        if (!Within(*v, range)) return why = Outside(Number(*v), range), false;
        field = static_cast<F>(*v);
    }
    return true;
}

// Names match at any depth of a record. Null means the member has no range, and the caller then
// searches inside its value.
const ValueRange* RangeOf(std::span<const MemberRange> members, const std::string& name) {
    for (const auto& m : members)
        if (name == m.member) return &m.range;
    return nullptr;
}

// Checks every number held by a ranged member anywhere in the record (a number, or an
// array of numbers), before the record is read: a typed read could cut a wide number.
bool MembersInRange(const nlohmann::json& j, std::span<const MemberRange> members,
                    const std::string& path, std::string& why) {
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (!MembersInRange(j[i], members, path + "[" + std::to_string(i) + "]", why))
                return false;
        return true;
    }
    // A plain value reached here belongs to no ranged member, so there is nothing to check.
    if (!j.is_object()) return true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = path.empty() ? it.key() : path + "." + it.key();
        if (const ValueRange* r = RangeOf(members, it.key())) {
            const nlohmann::json& v = it.value();
            // A single value is handled as a list of one, so numbers and arrays of numbers share
            // the same check.
            for (size_t i = 0; i < (v.is_array() ? v.size() : 1); ++i) {
                const nlohmann::json& n = v.is_array() ? v[i] : v;
                // A ranged member holding something other than a number passes here and is left to
                // the typed read.
                if (n.is_number() && !Within(n.get<double>(), *r)) {
                    // The path grows with the recursion: {"goalConfigs":[{"goalMin":0}]} checked
                    // against kGoalMembers gives "goalConfigs[0].goalMin = 0 is outside
                    // 1..2147483647".
                    why = (v.is_array() ? at + "[" + std::to_string(i) + "]" : at) + " = " +
                          Outside(n.dump(), *r);
                    return false;
                }
            }
        } else if (!MembersInRange(it.value(), members, at, why)) {
            return false;
        }
    }
    return true;
}

template <class R>
bool ReadRecord(const nlohmann::json& doc, R& record, std::span<const MemberRange> members,
                std::string& why) {
    // The range check looks at the whole document first, so a number out of range is refused
    // before the record is touched.
    if (!MembersInRange(doc, members, "", why)) return false;
    JsonResult r = JsonUtility::FromJson(doc, record);
    if (!r) why = r.error;
    return r.ok;
}
}  // namespace

// The closures hold a reference to the field, so an entry is usable only while the manager lives
// at the same address. They read the field when called, not when built. readAuthored stays empty,
// which makes LoadAuthoredDefaults pass over scalars.
template <class F>
RemoteConfigManager::Entry RemoteConfigManager::Scalar(const char* key, F& field,
                                                       ValueRange range) {
    Entry e;
    e.key = key;
    e.defaultValue = [&field] { return Boxed(field); };
    e.inForce = e.defaultValue;
    e.read = [&field, range](const ConfigValue& cv, std::string& why) {
        return ReadScalar(cv, field, range, why);
    };
    return e;
}

template <class R>
RemoteConfigManager::Entry RemoteConfigManager::Record(const char* key, R& record,
                                                       std::span<const MemberRange> members) {
    Entry e;
    e.key = key;
    // The service gets the record as one JSON string, whereas inForce below returns a structured
    // value that nests in the state dump.
    e.defaultValue = [&record] { return nlohmann::json(JsonUtility::ToJson(record)); };
    e.inForce = [&record] { return JsonUtility::ToJsonValue(record); };
    // `key` and `members` are captured as a pointer and a span, not as copies of what they point
    // to, so they must refer to static data such as the class constants.
    e.read = [&record, key, members](const ConfigValue& cv, std::string& why) {
        std::string text = cv.StringValue();
        if (std::string(key) == LIST_VERSION) Debug::LogError("List Version - " + Shortened(text));
        auto doc = JsonUtility::Parse(text, &why);
        // On a parse failure Parse has received `why` to fill, and ReadRecord is not reached.
        return doc && ReadRecord(*doc, record, members, why);
    };
    e.readAuthored = [&record, members](const nlohmann::json& v, std::string& why) {
        return ReadRecord(v, record, members, why);
    };
    return e;
}

RemoteConfigManager::RemoteConfigManager() {
    // A key missing from this table would get no default, would not be read after a fetch and
    // would not appear in the dump. Each entry pairs a key with its field and, except for bools,
    // its range or member ranges.
    entries_ = {
        Scalar(IS_SHOW_FORCE_MATCH, isShowForceMatch),
        Scalar(IS_SHOW_FORCE_PAUSE_APP, isShowForcePauseApp),
        Scalar(IS_SHOW_FORCE_START_GAME, isShowForceStartGame),
        Scalar(TIME_TO_SHOW_NEXT_FORCE_AD, timeToShowNextForceAd, kTimeToShowNextForceAdRange),
        Scalar(MIN_MOVE_SHOW_BANNER, minMoveShowBanner, kMinMoveShowBannerRange),
        Scalar(MIN_MOVE_TO_SHOW_FORCE_1ST_PLAY, minMoveToShowForceFirstPlay,
               kMinMoveToShowForceFirstPlayRange),
        Scalar(MIN_MOVE_TO_SHOW_FORCE_NEXT_AD, minMoveToShowForceNextAd,
               kMinMoveToShowForceNextAdRange),
        Scalar(TIME_SHOW_RATING, timeShowRating, kTimeShowRatingRange),
        Scalar(TIME_PAUSE_APP_SHOW_AD, timePauseAppShowAd, kTimePauseAppShowAdRange),
        Scalar(MIN_TIME_SHOW_MATCHED_FORCED_AD, minTimeShowMatchedForceAd,
               kMinTimeShowMatchedForceAdRange),
        Record(DIFFICULTIES, difficulties, kDifficultyMembers),
        Record(EASY_DIFFICULTIES, easyDifficulties, kDifficultyMembers),
        Record(HARD_DIFFICULTIES, hardDifficulties, kDifficultyMembers),
        Scalar(IS_GAMETUNE_ON, isGameTuneOn),
        Scalar(MIN_TILES_TOTAL, minTilesTotal, kMinTilesTotalRange),
        Scalar(MAX_TILES_TOTAL, maxTilesTotal, kMaxTilesTotalRange),
        Scalar(DIFFICULTY_DATA_INDEX, difficultyDataIndex, kDifficultyDataIndexRange),
        Record(GOAL_CONFIG_DATA, goalConfigData, kGoalMembers),
        Record(LAST_COLOR_DISCOUNT_CONFIG_DATA, lastColorDiscount, kDiscountMembers),
        Scalar(COLOR_REDUCE_RATE, colorReduceRate, kColorReduceRateRange),
        Scalar(NORMAL_DIFF_REDUCE_TIME, normalDiffReduceTime, kNormalDiffReduceTimeRange),
        Scalar(COLOR_REDUCE_STARTING_RATE, colorReduceStartingRate, kColorReduceStartingRateRange),
        Scalar(FREE_ROTATE_PER_MATCH, freeRotatePerMatch, kFreeRotatePerMatchRange),
        Scalar(FREE_ROTATE_OPEN_GAME, freeRotateOpenGame, kFreeRotateOpenGameRange),
        Record(OCCUPIED_TILE, occupiedTile, kOccupiedMembers),
        Record(LIST_VERSION, listVersion, kVersionMembers),
    };
}

void RemoteConfigManager::Awake() {
    MonoSingleton::Awake();
    // A second manager stops here, so it neither loads the defaults nor registers another "config"
    // section.
    if (instance != this) return;
    // The records must be filled before Start, because InitDefaultConfig copies the fields as the
    // defaults for the service.
    LoadAuthoredDefaults();
    dumpId_ = StateDump::AddSection("config", [this] { return DumpState(); });
}

void RemoteConfigManager::OnDestroy() {
    // Mirrors Awake: only the live instance registered a section. The base call comes last because
    // this test still needs `instance`.
    if (instance == this) {
        StateDump::RemoveSection(dumpId_);
        // Zero means no subscription was made, as when the dependencies were not available.
        if (linkSubscription_) DeepLinkService::Current().Unsubscribe(linkSubscription_);
    }
    MonoSingleton::OnDestroy();
}

void RemoteConfigManager::LoadAuthoredDefaults() {
    std::string err;
    auto doc = JsonUtility::ReadAsset(kAuthoredDefaultsAsset, &err);
    if (!doc || !doc->is_object()) {
        Debug::LogError("remote config: authored defaults missing: " +
                        (err.empty() ? std::string("not an object") : err));
        return;
    }
    for (auto& e : entries_) {
        // Only JSON records have an authored form; scalars keep the initial values from the class.
        if (!e.readAuthored) continue;
        auto it = doc->find(e.key);
        // An absent key keeps its built-in value, and an unreadable one is logged without stopping
        // the others.
        if (it == doc->end()) continue;
        std::string why;
        if (!e.readAuthored(*it, why))
            Debug::LogError(std::string("remote config: authored ") + e.key +
                            " unreadable: " + why);
    }
}

void RemoteConfigManager::Start() {
    if (instance != this) return;
    Debug::LogError("Start init remote config");
    // The answer may arrive after this object is destroyed. The weak handle then gives null and
    // the callback does nothing, where a captured `this` would dangle.
    Weak<RemoteConfigManager> self(this);
    RemoteConfigService::Current().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (auto* m = self.get()) m->OnDependencies(status);
    });
}

void RemoteConfigManager::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Debug::LogError(std::string("Could not resolve all remote config dependencies: ") +
                        ToString(status));
        // Without the service the game runs on its defaults: they are still registered, and the
        // waiting actions are released at once. Analytics start-up and the link subscription below
        // are skipped.
        InitDefaultConfig();
        EndFetch();
        return;
    }
    Debug::Log("InitRemoteConfig");
    isDoneFetch = false;
    try {
        InitDefaultConfig();
        FetchingConfigFromRemoteConfig();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Remote config error ") + e.what());
        // Whatever failed, the game must not wait for a fetch that never comes.
        if (!isDoneFetch) EndFetch();
    }
    // Reached after a caught configuration error too, so analytics and deep links do not depend on
    // a successful fetch.
    if (AnalyticManager::IsAlive()) AnalyticManager::instance->Initialization();
    Weak<RemoteConfigManager> self(this);
    linkSubscription_ =
        DeepLinkService::Current().SubscribeLinkReceived([self](const std::string& url) {
            if (auto* m = self.get()) m->OnDynamicLink(url);
        });
}

void RemoteConfigManager::InitDefaultConfig() {
    // The defaults are taken from the fields only once. After a fetch the fields hold remote
    // values, and a second pass would register those as defaults. The stored map is still handed
    // over on each call.
    if (!defaultsBuilt_) {
        for (auto& e : entries_) defaultConfig[e.key] = e.defaultValue();
        defaultsBuilt_ = true;
    }
    RemoteConfigService::Current().SetDefaultsAsync(defaultConfig);
}

void RemoteConfigManager::FetchingConfigFromRemoteConfig() {
    Debug::LogError("start fetching remote config");
    Weak<RemoteConfigManager> self(this);
    try {
        RemoteConfigService::Current().FetchAndActivateAsync([self] {
            if (auto* m = self.get()) m->OnFetchComplete();
        });
    } catch (const std::exception& e) {
        // A throwing call may never deliver its completion callback, so the waiting actions are
        // released here.
        EndFetch();
        Debug::LogError(std::string("something i dont know what to do In remoteConfig ") +
                        e.what());
    }
}

// Chooses between keeping the values in force and reading new ones, according to the status the
// service reports once the fetch call completes.
void RemoteConfigManager::OnFetchComplete() {
    ConfigInfo info = RemoteConfigService::Current().Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Failure:
            Debug::LogError(std::string("Failure ") + ToString(info.lastFetchFailureReason));
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Debug::LogError("Fetch throttled until " + FormatUtc(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Debug::LogError("Fetch failed for unknown reason");
            // ReadValues is skipped, so the fields keep what they held before the fetch.
            EndFetch();
            return;
        case LastFetchStatus::Pending:
            Debug::LogError("remoteconfig pending....");
            isDoneFetch = true;
            // Takes what the service holds at this moment instead of waiting for another callback.
            ReadValues();
            return;
        case LastFetchStatus::Success:
            Debug::LogError("Remote data loaded and ready (last fetch time " +
                            FormatUtc(info.fetchTime) + ").");
            ReadValues();
            return;
    }
}

void RemoteConfigManager::ReadValues() {
    RemoteConfigService& service = RemoteConfigService::Current();
    for (auto& e : entries_) {
        ConfigValue cv = service.GetValue(e.key);
        std::string why;
        // Keys are judged one by one: a refused value is logged together with the one that stays,
        // and the loop goes on to the next key.
        if (!e.read(cv, why))
            Debug::LogError(std::string("remote config: ") + e.key + " = " +
                            Shortened(cv.StringValue()) + " ignored (" + why + "), keeping " +
                            Shortened(e.inForce().dump()));
    }
    isDoneFetch = true;
    Debug::LogError("remoteconfig succes");
    EndFetch();
}

void RemoteConfigManager::EndFetch() {
    // Set before the actions run, so an action that calls OnRunWithRemoteConfig again is run at
    // once. Set later, that call would queue into the list just emptied and wait for another
    // EndFetch.
    isDoneFetch = true;
    std::vector<std::function<void()>> waiting;
    // Swapping into a local list means each action is taken once, even if EndFetch is called
    // again, and the loop does not walk a member that an action could change.
    waiting.swap(OnCallWhenFinishFetch);
    for (auto& a : waiting) a();
}

void RemoteConfigManager::OnRunWithRemoteConfig(std::function<void()> OnAction) {
    // An empty std::function would throw when called, so it is dropped here instead of failing
    // later inside EndFetch.
    if (!OnAction) return;
    // The action then runs inside this call, so a caller must have its own state ready before it
    // registers.
    if (isDoneFetch) {
        OnAction();
        return;
    }
    OnCallWhenFinishFetch.push_back(std::move(OnAction));
}

void RemoteConfigManager::OnDynamicLink(const std::string& url) {
    ProcessDynamicLink(url);
}

DynamicLinkInfo RemoteConfigManager::ProcessDynamicLink(std::string url) {
    // GetParamVal searches for a literal "key=", so an encoded "type%3Dads" must first become
    // "type=ads". The parameter is taken by value because it is rewritten here.
    ReplaceAll(url, "%3D", "=");
    Debug::LogError("-------------------------- Received dynamic link " + url);
    DynamicLinkInfo info;
    info.url = url;
    info.type = GetParamVal(url, "type");
    info.campaign = GetParamVal(url, "utm_campaign");
    info.adGroup = GetParamVal(url, "utm_adgroup");
    // The type decides which parameter supplies the value; with an unknown type the value stays
    // empty. The campaign is logged here only for a link without a type.
    if (!info.type.empty()) {
        if (info.type == "streamerGift")
            info.value = GetParamVal(url, "streamerId");
        else if (info.type == "referFriend")
            info.value = GetParamVal(url, "refererId");
        else if (info.type == "ads")
            info.value = GetParamVal(url, "campaign");
    } else if (!info.campaign.empty()) {
        Debug::Log("ProcessDynamicLink campain = " + info.campaign);
    }
    // Kept whether or not analytics is alive. Only the latest link is remembered, and hasLink_
    // lets LastDynamicLink return null before the first.
    lastLink_ = info;
    hasLink_ = true;
    if (AnalyticManager::IsAlive())
        AnalyticManager::instance->LogDynamicLink(info.url, info.type, info.value, info.campaign,
                                                  info.adGroup);
    return info;
}

// For "app?type=ads?campaign=x" and key "type", the match is at 4 and the value starts at 9. No
// second "type=" follows, so the piece is "ads?campaign=x", and cutting at its '?' leaves "ads".
std::string RemoteConfigManager::GetParamVal(const std::string& txt, const std::string& key) {
    const std::string sep = key + "=";
    size_t first = txt.find(sep);
    if (first == std::string::npos) return "";
    size_t start = first + sep.size();
    size_t next = txt.find(sep, start);
    std::string piece =
        txt.substr(start, next == std::string::npos ? std::string::npos : next - start);
    size_t q = piece.find('?');
    return q == std::string::npos ? piece : piece.substr(0, q);
}

// Reads the fields as they are now, so a dump taken before the fetch ends shows the defaults and
// one taken afterwards shows the accepted values.
nlohmann::json RemoteConfigManager::DumpState() const {
    nlohmann::json out = nlohmann::json::object();
    for (auto& e : entries_) out[e.key] = e.inForce();
    out["isDoneFetch"] = isDoneFetch;
    return out;
}
