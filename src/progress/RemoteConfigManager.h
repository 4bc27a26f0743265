#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "platform/RemoteConfigService.h"
#include "progress/Difficulty.h"
#include "progress/GoalConfig.h"
#include "progress/LastColorDiscountConfig.h"
#include "progress/ListVersion.h"
#include "progress/OccupiedDataJson.h"

// What a received deep link said.
struct DynamicLinkInfo {
    std::string url;
    std::string type;
    std::string value;
    std::string campaign;
    std::string adGroup;
};

// Every value that can change without a new build. The defaults below (and the authored
// JSON records in data/remoteConfigDefaults.json) are handed to the remote configuration
// service; one fetch-and-activate per run replaces them with the fetched values.
class RemoteConfigManager : public engine::MonoSingleton<RemoteConfigManager> {
  public:
    static constexpr const char* IS_SHOW_FORCE_MATCH = "isShowForceMatch";
    static constexpr const char* IS_SHOW_FORCE_PAUSE_APP = "isShowForcePauseApp";
    static constexpr const char* IS_SHOW_FORCE_START_GAME = "isShowForceStartGame";
    static constexpr const char* TIME_TO_SHOW_NEXT_FORCE_AD = "timeToShowNextForceAd";
    static constexpr const char* MIN_MOVE_SHOW_BANNER = "minMoveShowBanner";
    static constexpr const char* MIN_MOVE_TO_SHOW_FORCE_1ST_PLAY = "minMoveToShowForceFirstPlay";
    static constexpr const char* MIN_MOVE_TO_SHOW_FORCE_NEXT_AD = "minMoveToShowForceNextAd";
    static constexpr const char* TIME_SHOW_RATING = "timeShowRating";
    static constexpr const char* TIME_PAUSE_APP_SHOW_AD = "timePauseAppShowAd";
    static constexpr const char* MIN_TIME_SHOW_MATCHED_FORCED_AD = "minTimeShowMatchedForceAd";
    static constexpr const char* DIFFICULTIES = "difficulties";
    static constexpr const char* EASY_DIFFICULTIES = "easyDifficulties";
    static constexpr const char* HARD_DIFFICULTIES = "hardDifficulties";
    static constexpr const char* IS_GAMETUNE_ON = "isGameTuneOn";
    static constexpr const char* MIN_TILES_TOTAL = "minTilesTotal";
    static constexpr const char* MAX_TILES_TOTAL = "maxTilesTotal";
    static constexpr const char* DIFFICULTY_DATA_INDEX = "difficultyDataIndex";
    static constexpr const char* GOAL_CONFIG_DATA = "goalConfigData";
    static constexpr const char* LAST_COLOR_DISCOUNT_CONFIG_DATA = "lastColorDiscount";
    static constexpr const char* COLOR_REDUCE_RATE = "colorReduceRate";
    static constexpr const char* NORMAL_DIFF_REDUCE_TIME = "normalDiffReduceTime";
    static constexpr const char* COLOR_REDUCE_STARTING_RATE = "colorReduceStartingRate";
    static constexpr const char* FREE_ROTATE_PER_MATCH = "freeRotatePerMatch";
    static constexpr const char* FREE_ROTATE_OPEN_GAME = "freeRotateOpenGame";
    static constexpr const char* OCCUPIED_TILE = "occupiedTile";
    static constexpr const char* LIST_VERSION = "listVersion";

    static constexpr int kDefaultFreeRotatePerMatch = 5;
    static constexpr const char* kAuthoredDefaultsAsset = "data/remoteConfigDefaults.json";

    // The values a fetched value must lie in, both ends included; one outside (or not a
    // number at all) is refused with a log line and the value in force stays. Every key
    // has its range beside its default below; a JSON record has one per member.
    struct ValueRange {
        double lo, hi;
    };
    struct MemberRange {
        const char* member;
        ValueRange range;
    };
    static constexpr double kAnyCount = 2147483647;  // what a 32-bit counter holds
    static constexpr ValueRange kCount{0, kAnyCount};
    static constexpr ValueRange kShare{0, 1};  // a share of the pieces' colours
    // A level range may start at 0 (levels count from 1); -1 is the starting-tile
    // table's own key for "no entry".
    static constexpr MemberRange kDifficultyMembers[] = {{"scoreBelow", kCount},
                                                         {"shapeRate", kCount},
                                                         {"types", kCount},
                                                         {"duplicateItem", kCount}};
    static constexpr MemberRange kGoalMembers[] = {{"lvlFrom", kCount},
                                                   {"lvlTo", kCount},
                                                   {"goalMin", {1, kAnyCount}},
                                                   {"goalMax", {1, kAnyCount}}};
    static constexpr MemberRange kDiscountMembers[] = {
        {"lvlFrom", kCount}, {"lvlTo", kCount}, {"discount", kShare}};
    static constexpr MemberRange kOccupiedMembers[] = {{"vacantCount", {-1, kAnyCount}},
                                                       {"occupiedCount", kCount}};
    static constexpr MemberRange kVersionMembers[] = {{"version", kCount}};

    // The values in force.
    bool isShowForceMatch = false;
    bool isShowForcePauseApp = true;
    bool isShowForceStartGame = true;
    int timeToShowNextForceAd = 180;  // seconds
    static constexpr ValueRange kTimeToShowNextForceAdRange = kCount;
    int minMoveShowBanner = 20;
    static constexpr ValueRange kMinMoveShowBannerRange = kCount;
    int minMoveToShowForceFirstPlay = 80;
    static constexpr ValueRange kMinMoveToShowForceFirstPlayRange = kCount;
    int minMoveToShowForceNextAd = 5;
    static constexpr ValueRange kMinMoveToShowForceNextAdRange = kCount;
    int timeShowRating = 45;  // seconds
    static constexpr ValueRange kTimeShowRatingRange = kCount;
    int timePauseAppShowAd = 30;  // seconds
    static constexpr ValueRange kTimePauseAppShowAdRange = kCount;
    int minTimeShowMatchedForceAd = 300;  // seconds
    static constexpr ValueRange kMinTimeShowMatchedForceAdRange = kCount;
    DifficultiesJSon difficulties;  // members: kDifficultyMembers
    DifficultiesJSon easyDifficulties;
    DifficultiesJSon hardDifficulties;
    bool isGameTuneOn = false;
    int minTilesTotal = 7;
    static constexpr ValueRange kMinTilesTotalRange = kCount;
    int maxTilesTotal = 10;
    static constexpr ValueRange kMaxTilesTotalRange = kCount;
    int difficultyDataIndex = 4;  // 1 very hard .. 5 very easy
    static constexpr ValueRange kDifficultyDataIndexRange{1, 5};
    GoalConfigJSon goalConfigData;                  // members: kGoalMembers
    LastColorDiscountConfigJSon lastColorDiscount;  // members: kDiscountMembers
    float colorReduceRate = 0.015f;
    static constexpr ValueRange kColorReduceRateRange = kShare;
    int normalDiffReduceTime = 180;  // seconds per step; a step needs time to pass
    static constexpr ValueRange kNormalDiffReduceTimeRange{1, kAnyCount};
    float colorReduceStartingRate = 0.04f;
    static constexpr ValueRange kColorReduceStartingRateRange = kShare;
    // Rotates: far more than a match or a player can use, small enough that adding them
    // to a balance cannot overflow it.
    int freeRotatePerMatch = kDefaultFreeRotatePerMatch;
    static constexpr ValueRange kFreeRotatePerMatchRange{0, 1000};
    int freeRotateOpenGame = 30;
    static constexpr ValueRange kFreeRotateOpenGameRange{0, 100000};
    OccupiedDataJson occupiedTile;  // members: kOccupiedMembers
    ListVersion listVersion;        // members: kVersionMembers

    RemoteConfigManager();

    int TimeToShowNextForceAd() const { return timeToShowNextForceAd; }
    int MinMoveShowBanner() const { return minMoveShowBanner; }
    int MinMoveToShowForceFirstPlay() const { return minMoveToShowForceFirstPlay; }
    int MinMoveToShowForceNextAd() const { return minMoveToShowForceNextAd; }
    int TimeShowRating() const { return timeShowRating; }
    int TimePauseAppShowAd() const { return timePauseAppShowAd; }
    int MinTimeShowMatchedForceAd() const { return minTimeShowMatchedForceAd; }
    bool IsShowForceMatch() const { return isShowForceMatch; }
    bool IsShowForceStartGame() const { return isShowForceStartGame; }
    bool IsShowForcePauseApp() const { return isShowForcePauseApp; }
    bool IsGameTuneOn() const { return isGameTuneOn; }
    int DifficultyDataIndex() const { return difficultyDataIndex; }
    int MinTilesTotal() const { return minTilesTotal; }
    int MaxTilesTotal() const { return maxTilesTotal; }
    float ColorReduceRate() const { return colorReduceRate; }
    int NormalDiffReduceTime() const { return normalDiffReduceTime; }
    float ColorReduceStartingRate() const { return colorReduceStartingRate; }
    int FreeRotatePerMatch() const { return freeRotatePerMatch; }
    int FreeRotateOpenGame() const { return freeRotateOpenGame; }
    const std::vector<Difficulty>& Difficulties() const { return difficulties.difficultiesData; }
    const std::vector<Difficulty>& HardDifficulties() const {
        return hardDifficulties.difficultiesData;
    }
    const std::vector<Difficulty>& EasyDifficulties() const {
        return easyDifficulties.difficultiesData;
    }
    const std::vector<GoalConfig>& GoalConfigData() const { return goalConfigData.goalConfigs; }
    const std::vector<LastColorDiscountConfig>& LastColorDiscount() const {
        return lastColorDiscount.lastColorDiscountConfigs;
    }
    const std::vector<OccupiedData>& OccupiedTile() const { return occupiedTile.occupiedDatas; }
    // The version list (the record; named apart from its type).
    const ::ListVersion& ListVersionRecord() const { return listVersion; }

    bool IsDoneFetch() const { return isDoneFetch; }
    // Runs the action now if the fetch has ended, else once when it ends.
    void OnRunWithRemoteConfig(std::function<void()> OnAction);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Every key and its default as handed to the service: JSON records as their text.
    void InitDefaultConfig();
    void FetchingConfigFromRemoteConfig();

    // Deep links.
    void OnDynamicLink(const std::string& url);
    DynamicLinkInfo ProcessDynamicLink(std::string url);
    // The text after the first `key=` up to the next `key=` or the end, cut before its
    // first '?'. The key also matches the end of a longer key ("campaign" in "utm_campaign").
    static std::string GetParamVal(const std::string& txt, const std::string& key);
    const DynamicLinkInfo* LastDynamicLink() const { return hasLink_ ? &lastLink_ : nullptr; }

    // The "config" section of the state dump: every key's value in force and isDoneFetch.
    nlohmann::json DumpState() const;

  private:
    struct Entry {
        const char* key;
        std::function<nlohmann::json()> defaultValue;  // as handed to the service
        std::function<nlohmann::json()> inForce;       // for the state dump
        // Reads the service's value into the field; false (and why) leaves it alone.
        std::function<bool(const ConfigValue&, std::string&)> read;
        std::function<bool(const nlohmann::json&, std::string&)> readAuthored;  // JSON keys
    };
    template <class F>
    Entry Scalar(const char* key, F& field, ValueRange range = {});  // bools need none
    template <class R>
    Entry Record(const char* key, R& record, std::span<const MemberRange> members);

    void LoadAuthoredDefaults();
    void OnDependencies(DependencyStatus status);
    void OnFetchComplete();
    void ReadValues();
    void EndFetch();

    bool isDoneFetch = false;
    std::vector<std::function<void()>> OnCallWhenFinishFetch;
    ConfigDefaults defaultConfig;
    bool defaultsBuilt_ = false;
    std::vector<Entry> entries_;
    int dumpId_ = 0;
    int linkSubscription_ = 0;
    bool hasLink_ = false;
    DynamicLinkInfo lastLink_;
};
