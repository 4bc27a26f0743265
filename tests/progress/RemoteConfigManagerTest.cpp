/*
 * Drives the remote config manager through a fetch and checks which value is in force for each key
 * afterwards. A test first sets the status, values or active set of the fake service; the manager
 * then hands over its defaults, asks for the dependencies and fetches while frames run. A received
 * value replaces its default only if it can be read and lies in the key's range, and the fetch is
 * marked as ended even when it fails, so that waiting actions are not stuck. One test swaps the
 * fake for the service that reads a file named on the command line, and the last ones cover the
 * version list and link parameters.
 */
#include <set>

#include "engine/io/StateDump.h"
#include "platform/LocalRemoteConfigService.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

using nlohmann::json;

class RemoteConfig : public ProgressFixture {
  protected:
    // Takes the lock that guards the log lines, since they may be added from another thread.
    void ClearLog() {
        std::lock_guard<std::mutex> lock(logMutex);
        logs.clear();
    }
    // Returns a manager whose fetch has ended, as long as the service does not hold it back. The
    // fake service has to be set up before the call, because the fetch runs inside it.
    RemoteConfigManager* StartManager() {
        auto* m = Make<RemoteConfigManager>();
        Frames(3);  // start, dependency answer, fetch completion
        return m;
    }
};

TEST_F(RemoteConfig, AFirstRunWithoutNetworkKeepsEveryDefaultAndEndsTheFetch) {
    remote->nextStatus = LastFetchStatus::Failure;
    remote->nextReason = FetchFailureReason::Error;
    // A value offered together with a failed status must not get through: the free rotates are
    // expected at 5 below, not 9.
    remote->nextValues = {{"freeRotatePerMatch", 9}};
    auto* m = StartManager();
    EXPECT_TRUE(m->IsDoneFetch());
    EXPECT_FALSE(m->IsShowForceMatch());
    EXPECT_TRUE(m->IsShowForcePauseApp());
    EXPECT_TRUE(m->IsShowForceStartGame());
    EXPECT_EQ(m->TimeToShowNextForceAd(), 180);
    EXPECT_EQ(m->MinMoveShowBanner(), 20);
    EXPECT_EQ(m->MinMoveToShowForceFirstPlay(), 80);
    EXPECT_EQ(m->MinMoveToShowForceNextAd(), 5);
    EXPECT_EQ(m->TimeShowRating(), 45);
    EXPECT_EQ(m->TimePauseAppShowAd(), 30);
    EXPECT_EQ(m->MinTimeShowMatchedForceAd(), 300);
    EXPECT_FALSE(m->IsGameTuneOn());
    EXPECT_EQ(m->MinTilesTotal(), 7);
    EXPECT_EQ(m->MaxTilesTotal(), 10);
    EXPECT_EQ(m->DifficultyDataIndex(), 4);
    EXPECT_FLOAT_EQ(m->ColorReduceRate(), 0.015f);
    EXPECT_EQ(m->NormalDiffReduceTime(), 180);
    EXPECT_FLOAT_EQ(m->ColorReduceStartingRate(), 0.04f);
    EXPECT_EQ(m->FreeRotatePerMatch(), 5);
    EXPECT_EQ(m->FreeRotateOpenGame(), 30);
    EXPECT_FALSE(m->Difficulties().empty());   // authored
    EXPECT_TRUE(m->GoalConfigData().empty());  // the goal's own table stands
    EXPECT_TRUE(Logged("Failure Error"));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
}

TEST_F(RemoteConfig, TheDefaultsHandedToTheServiceCoverEveryKey) {
    StartManager();
    // The same count is checked against the covered keys and the state dump further down, so a new
    // key means changing all three places.
    ASSERT_EQ(remote->defaults.size(), 26u);
    EXPECT_EQ(remote->defaults.at("isShowForcePauseApp"), json(true));
    EXPECT_EQ(remote->defaults.at("timeToShowNextForceAd"), json(180));
    // Compared as a double. A default that had passed through a float would come out slightly off
    // 0.015 and fail here.
    EXPECT_EQ(remote->defaults.at("colorReduceRate"), json(0.015));
    ASSERT_TRUE(remote->defaults.at("listVersion").is_string());  // JSON records as their text
    EXPECT_EQ(remote->defaults.at("listVersion"), json(R"({"listVersions":[]})"));
}

TEST_F(RemoteConfig, ASuccessfulFetchReplacesTheDefaults) {
    // Values may come in their own JSON type or as text: "240" is read as the number 240. Records
    // also come both ways, goalConfigData as a string holding JSON and listVersion as an object.
    remote->nextValues = {
        {"isShowForceMatch", true},
        {"timeToShowNextForceAd", "240"},
        {"colorReduceRate", 0.02},
        {"normalDiffReduceTime", "120"},
        {"goalConfigData",
         R"({"goalConfigs":[{"lvlFrom":1,"lvlTo":9,"goalMin":100,"goalMax":200}]})"},
        {"listVersion", json{{"listVersions", {{{"version", 30}}, {{"version", 34}}}}}},
    };
    auto* m = StartManager();
    EXPECT_TRUE(m->IsShowForceMatch());
    EXPECT_EQ(m->TimeToShowNextForceAd(), 240);
    EXPECT_FLOAT_EQ(m->ColorReduceRate(), 0.02f);
    EXPECT_EQ(m->NormalDiffReduceTime(), 120);
    ASSERT_EQ(m->GoalConfigData().size(), 1u);
    EXPECT_EQ(m->GoalConfigData()[0].goalMax, 200);
    EXPECT_EQ(m->ListVersionRecord().listVersions.size(), 2u);
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(Logged("List Version - "));
    EXPECT_EQ(CountLogged("remoteconfig succes"), 1);
}

TEST_F(RemoteConfig, BadValuesAreLoggedAndLeaveOnlyTheirOwnKeyAlone) {
    // Good and bad keys are mixed on purpose: freeRotatePerMatch and lastColorDiscount must still
    // be taken although their neighbours are refused. A fraction such as 1.5 is refused for a
    // whole-number key and not rounded.
    remote->nextValues = {
        {"isShowForceMatch", "sometimes"},
        {"minMoveShowBanner", 1.5},
        {"freeRotatePerMatch", 7},
        {"goalConfigData", "{not json"},
        {"occupiedTile", R"({"occupiedDatas":[{"vacantCount":"two"}]})"},
        {"lastColorDiscount",
         R"({"lastColorDiscountConfigs":[{"lvlFrom":1,"lvlTo":5,"discount":0.1}]})"},
    };
    auto* m = StartManager();
    EXPECT_FALSE(m->IsShowForceMatch());
    EXPECT_EQ(m->MinMoveShowBanner(), 20);
    EXPECT_EQ(m->FreeRotatePerMatch(), 7);
    EXPECT_TRUE(m->GoalConfigData().empty());
    EXPECT_TRUE(m->OccupiedTile().empty());
    ASSERT_EQ(m->LastColorDiscount().size(), 1u);
    EXPECT_TRUE(Logged("remote config: isShowForceMatch = sometimes ignored"));
    EXPECT_TRUE(Logged("remote config: goalConfigData"));
    EXPECT_TRUE(m->IsDoneFetch());
}

TEST_F(RemoteConfig, EveryKeyRefusesAValueOutsideItsRangeAndKeepsItsDefault) {
    struct Case {
        const char* key;
        json value;
        const char* logged;  // the value as the log line names it
    };
    // Many of the large numbers are 2^32 plus a believable value: 4294967306 would become 10 and
    // 4294967396 would become 100 if cut to 32 bits, and a range check made after the cut would
    // let them pass. 2147483648 is one more than an int can hold. The "nan" entries matter because
    // every ordered comparison with nan is false, so a check that only asks for "too low" or "too
    // high" would accept it.
    const Case cases[] = {
        {"isShowForceMatch", "sometimes", "sometimes"},
        {"isShowForcePauseApp", 2, "2"},
        {"isShowForceStartGame", json::array(), "[]"},
        {"timeToShowNextForceAd", -1, "-1"},
        {"minMoveShowBanner", 4294967303LL, "4294967303"},  // was cut to 7
        {"minMoveToShowForceFirstPlay", -80, "-80"},
        {"minMoveToShowForceNextAd", 2147483648LL, "2147483648"},
        {"timeShowRating", 1e300, "1e+300"},
        {"timePauseAppShowAd", -30, "-30"},
        {"minTimeShowMatchedForceAd", "-300", "-300"},
        {"difficulties", R"({"difficultiesData":[{"scoreBelow":300,"shapeRate":[30,-40,30,0]}]})",
         "shapeRate[1] = -40"},
        {"easyDifficulties", R"({"difficultiesData":[{"scoreBelow":4294967596}]})", "4294967596"},
        {"hardDifficulties", R"({"difficultiesData":[{"types":-1}]})", "types = -1"},
        {"isGameTuneOn", "nan", "nan"},
        {"minTilesTotal", -1, "-1"},
        {"maxTilesTotal", 4294967306LL, "4294967306"},
        {"difficultyDataIndex", -3, "-3"},
        {"difficultyDataIndex", 6, "6"},
        {"goalConfigData",
         R"({"goalConfigs":[{"lvlFrom":1,"lvlTo":9,"goalMin":100,"goalMax":4294967396}]})",
         "goalConfigs[0].goalMax = 4294967396"},
        {"goalConfigData", R"({"goalConfigs":[{"lvlFrom":1,"lvlTo":9,"goalMin":0,"goalMax":10}]})",
         "goalMin = 0"},
        {"goalConfigData", R"({"goalConfigs":[{"lvlFrom":-4,"lvlTo":9,"goalMin":1,"goalMax":10}]})",
         "lvlFrom = -4"},
        {"lastColorDiscount",
         R"({"lastColorDiscountConfigs":[{"lvlFrom":1,"lvlTo":5,"discount":1e300}]})",
         "discount = 1e+300"},
        {"colorReduceRate", -2.5, "-2.5"},
        {"colorReduceRate", "nan", "nan"},
        {"colorReduceRate", 1e300, "1e+300"},  // was cast to an infinite float
        {"normalDiffReduceTime", 0, "0"},
        {"colorReduceStartingRate", 1.5, "1.5"},
        {"freeRotatePerMatch", -5, "-5"},
        {"freeRotateOpenGame", 4294967326LL, "4294967326"},
        {"occupiedTile", R"({"occupiedDatas":[{"vacantCount":4,"occupiedCount":-6}]})",
         "occupiedCount = -6"},
        {"occupiedTile", R"({"occupiedDatas":[{"vacantCount":4294967300,"occupiedCount":6}]})",
         "vacantCount = 4294967300"},
        {"listVersion", R"({"listVersions":[{"version":-34}]})", "version = -34"},
    };
    // The reference comes from a manager started before any remote values are set. Restart then
    // takes that manager down, so the first case begins with a new one.
    const json defaults = [&] {
        json d = StartManager()->DumpState();
        Restart();
        return d;
    }();
    // A set, because several keys appear in more than one case and must count once.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        ClearLog();
        remote->nextValues = {{c.key, c.value}};
        auto* m = StartManager();
        // For a record key this compares the whole record: one bad field, such as a negative
        // shapeRate entry, makes the manager refuse all of it and keep the default.
        EXPECT_EQ(m->DumpState()[c.key], defaults[c.key]) << c.key << " = " << c.value;
        // The line has to name the key, the offending value and a reason, so that whoever edits
        // the remote values can find the mistake.
        EXPECT_TRUE(Logged(std::string("remote config: ") + c.key + " = ")) << c.key;
        EXPECT_TRUE(Logged(c.logged)) << c.key << ": no line names " << c.logged;
        EXPECT_TRUE(Logged("ignored (")) << c.key;
        covered.insert(c.key);
        Restart();
    }
    EXPECT_EQ(covered.size(), 26u);  // every remote key

    // The ends of each range are still accepted.
    remote->nextValues = {
        {"timeToShowNextForceAd", 0},
        {"minMoveShowBanner", 2147483647},
        {"difficultyDataIndex", 5},
        {"goalConfigData",
         R"({"goalConfigs":[{"lvlFrom":0,"lvlTo":2147483647,"goalMin":1,"goalMax":2147483647}]})"},
        {"colorReduceRate", 1},
        {"colorReduceStartingRate", 0},
        {"normalDiffReduceTime", 1},
        {"freeRotatePerMatch", 1000},
        {"occupiedTile", R"({"occupiedDatas":[{"vacantCount":-1,"occupiedCount":0}]})"},
    };
    // Lines from the refused cases could still be in the log and would break the check that
    // nothing was ignored.
    ClearLog();
    auto* m = StartManager();
    EXPECT_FALSE(Logged("ignored"));
    EXPECT_EQ(m->TimeToShowNextForceAd(), 0);
    EXPECT_EQ(m->MinMoveShowBanner(), 2147483647);
    EXPECT_EQ(m->DifficultyDataIndex(), 5);
    ASSERT_EQ(m->GoalConfigData().size(), 1u);
    EXPECT_EQ(m->GoalConfigData()[0].goalMax, 2147483647);
    // The value was sent as the integer 1, so a fractional key takes whole numbers too.
    EXPECT_FLOAT_EQ(m->ColorReduceRate(), 1.0f);
    EXPECT_EQ(m->NormalDiffReduceTime(), 1);
    EXPECT_EQ(m->FreeRotatePerMatch(), 1000);
    ASSERT_EQ(m->OccupiedTile().size(), 1u);
}

TEST_F(RemoteConfig, APendingFetchReadsWhatTheServiceHasActive) {
    // While the status is pending, the manager reads the active set and not the newly offered
    // values.
    remote->nextStatus = LastFetchStatus::Pending;
    remote->active = {{"minMoveToShowForceNextAd", 9}};  // an earlier activation
    auto* m = StartManager();
    EXPECT_TRUE(Logged("remoteconfig pending...."));
    EXPECT_EQ(m->MinMoveToShowForceNextAd(), 9);
    EXPECT_EQ(m->TimeShowRating(), 45);  // from the defaults it handed over
    EXPECT_TRUE(m->IsDoneFetch());
}

TEST_F(RemoteConfig, AThrottledFetchSaysUntilWhenAndKeepsTheDefaults) {
    remote->nextStatus = LastFetchStatus::Failure;
    remote->nextReason = FetchFailureReason::Throttled;
    // Unlike the pending case, a failed fetch does not read the active set, so 99 must not appear.
    remote->active = {{"timeShowRating", 99}};
    auto* m = StartManager();
    EXPECT_TRUE(Logged("Failure Throttled"));
    EXPECT_TRUE(Logged("Fetch throttled until 2023-11-14"));
    EXPECT_EQ(m->TimeShowRating(), 45);
}

TEST_F(RemoteConfig, MissingDependenciesOrAFetchThatThrowsStillEndTheFetch) {
    remote->dependencyStatus = DependencyStatus::UnavailableMissing;
    auto* m = StartManager();
    EXPECT_TRUE(m->IsDoneFetch());
    // No fetch is attempted without the dependencies, yet the defaults have been handed to the
    // service and the fetch counts as ended. Code waiting for that end would otherwise wait
    // forever.
    EXPECT_EQ(remote->fetchCalls, 0);
    EXPECT_FALSE(remote->defaults.empty());
    EXPECT_TRUE(Logged("Could not resolve all remote config dependencies: UnavailableMissing"));
    Restart();

    auto r = std::make_unique<FakeRemoteConfigService>();
    // Set before the move below, which leaves r empty.
    r->throwOnFetch = true;
    RemoteConfigService::Install(std::move(r));
    m = StartManager();
    EXPECT_TRUE(m->IsDoneFetch());
    EXPECT_TRUE(Logged("something i dont know what to do In remoteConfig fetch refused"));
}

TEST_F(RemoteConfig, WaitingActionsRunOnceWhenTheFetchEnds) {
    // Keeps the fetch open over the next frames, so that actions can be queued before and after it
    // has started.
    remote->holdFetch = true;
    auto* m = Make<RemoteConfigManager>();
    std::vector<int> ran;
    m->OnRunWithRemoteConfig([&] { ran.push_back(1); });
    // A null action must be tolerated and must not disturb the actions around it when the list is
    // run.
    m->OnRunWithRemoteConfig(nullptr);
    Frames(3);
    m->OnRunWithRemoteConfig([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(m->IsDoneFetch());
    // Completing the fetch is not enough by itself: the frames that follow let the manager take in
    // the result and run the queue in the order of registration.
    remote->CompleteFetch();
    Frames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    m->OnRunWithRemoteConfig([&] { ran.push_back(3); });  // after the end: at once
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(RemoteConfig, TheStateDumpShowsEveryValueInForce) {
    remote->nextValues = {{"freeRotatePerMatch", 6}};
    StartManager();
    json dump = StateDump::Build();
    ASSERT_TRUE(dump.contains("config"));
    const json& c = dump["config"];
    EXPECT_EQ(c.size(), 27u);  // 26 keys and isDoneFetch
    EXPECT_EQ(c["freeRotatePerMatch"], 6);
    EXPECT_EQ(c["isDoneFetch"], true);
    EXPECT_TRUE(c["listVersion"].is_object());
    EXPECT_TRUE(c["difficulties"]["difficultiesData"].is_array());
    Restart();
    // Restart takes the manager down, and its section has to leave the dump with it.
    EXPECT_FALSE(StateDump::Build().contains("config"));
}

TEST_F(RemoteConfig, TheCommandLineSourceIsFetchedByOurService) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        int expected;
    };
    // Both failing cases expect 5, the built-in default. The broken file names 11 before it breaks
    // off, so a value picked up from half-read JSON would show.
    const Case cases[] = {
        {"good file", R"({"freeRotatePerMatch": 11, "isGameTuneOn": true})", 11},
        {"missing file", "", 5},
        {"broken file", R"({"freeRotatePerMatch": 11,)", 5},
    };
    for (const Case& c : cases) {
        std::string path = DataFile("remote.json");
        FileIo::Remove(path);
        if (!c.text.empty()) WriteRaw("remote.json", c.text);
        // The option is set before the service is reset, so the new service finds the path
        // whenever it gets built.
        CommandLine::Set("remote-config", path);
        RemoteConfigService::Reset();  // our own service, built from the command line
        auto* m = Make<RemoteConfigManager>();
        // This service works in real time, so the loop alternates frames with short sleeps. It
        // leaves as soon as the fetch ends and gives up after 1500 rounds of 2 ms, about 3 seconds
        // at the least.
        for (int i = 0; i < 1500 && !m->IsDoneFetch(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(m->IsDoneFetch()) << c.what;
        EXPECT_EQ(m->FreeRotatePerMatch(), c.expected) << c.what;
        EXPECT_EQ(StateDump::Build()["config"]["freeRotatePerMatch"], c.expected) << c.what;
        Restart();
        // The first case may leave 11 in the cache, and the missing-file case would then get it
        // instead of the default 5.
        FileIo::Remove(DataFile(LocalRemoteConfigService::kCacheFile));
    }
}

TEST(ListVersion, NamesTheBuildsThatMayKeepRunning) {
    struct Case {
        std::vector<int> versions;
        int build;
        bool forced;
    };
    // An empty list forces nobody. Otherwise the build must be listed exactly: 35 is forced when
    // only 34 is listed, although it is the newer one.
    const Case cases[] = {
        {{30, 31, 34}, 34, false}, {{35}, 34, true}, {{}, 34, false}, {{34}, 35, true}};
    for (const Case& c : cases) {
        ListVersion l;
        for (int v : c.versions) l.listVersions.push_back({v});
        EXPECT_EQ(l.CheckForceUpdate(c.build), c.forced) << c.build;
    }
}

TEST(GetParamVal, ReadsParametersTheWayTheGamesLinksAreWritten) {
    struct Case {
        const char* txt;
        const char* key;
        const char* value;
    };
    // A value runs from "key=" to the next question mark or the end of the text. An ampersand does
    // not end it, which is why "ads&campaign=spring" comes back whole. The first match of the
    // plain text wins, even inside a longer key.
    const Case cases[] = {
        {"https://x.page/?type=ads?campaign=spring", "type", "ads"},
        {"https://x.page/?type=ads?campaign=spring", "campaign", "spring"},
        {"https://x.page/?type=ads", "campaign", ""},
        {"https://x.page/?type=ads&campaign=spring", "type", "ads&campaign=spring"},
        {"?utm_campaign=may?campaign=june", "campaign", "may"},  // the end of a longer key
        {"?type=a?type=b", "type", "a"},
        {"?type=", "type", ""},
        {"", "type", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConfigManager::GetParamVal(c.txt, c.key), c.value) << c.txt << " " << c.key;
}

TEST_F(RemoteConfig, ReceivedLinksAreReadForTypeValueCampaignAndGroup) {
    auto* m = StartManager();
    struct Case {
        const char* url;
        DynamicLinkInfo expected;
    };
    // The link is unescaped first, so %3D counts as an equals sign. The type decides which
    // parameter becomes the value: campaign for ads, streamerId for streamerGift, refererId for
    // referFriend. The campaign field comes from utm_campaign, so a plain campaign=spring fills
    // the value and leaves that field empty. With an ampersand the type reads "ads&campaign=x",
    // which matches none of these, and the value stays empty.
    const Case cases[] = {
        {"https://fd.page/?type=ads?campaign=spring",
         {"https://fd.page/?type=ads?campaign=spring", "ads", "spring", "", ""}},
        {"https://fd.page/?type%3DstreamerGift?streamerId%3D42",
         {"https://fd.page/?type=streamerGift?streamerId=42", "streamerGift", "42", "", ""}},
        {"https://fd.page/?type=referFriend?refererId=7?utm_campaign=c1?utm_adgroup=g2",
         {"https://fd.page/?type=referFriend?refererId=7?utm_campaign=c1?utm_adgroup=g2",
          "referFriend", "7", "c1", "g2"}},
        {"https://fd.page/?type=ads&campaign=x",
         {"https://fd.page/?type=ads&campaign=x", "ads&campaign=x", "", "", ""}},
        {"https://fd.page/?utm_campaign=winter",
         {"https://fd.page/?utm_campaign=winter", "", "", "winter", ""}},
    };
    for (const Case& c : cases) {
        // No frame runs between raising the link and reading it back, so the manager has to handle
        // it within the call.
        links->Raise(c.url);
        const DynamicLinkInfo* got = m->LastDynamicLink();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->url, c.expected.url);
        EXPECT_EQ(got->type, c.expected.type) << c.url;
        EXPECT_EQ(got->value, c.expected.value) << c.url;
        EXPECT_EQ(got->campaign, c.expected.campaign) << c.url;
        EXPECT_EQ(got->adGroup, c.expected.adGroup) << c.url;
    }
    EXPECT_TRUE(Logged("ProcessDynamicLink campain = winter"));
    EXPECT_TRUE(
        Logged("-------------------------- Received dynamic link "
               "https://fd.page/?type=streamerGift?streamerId=42"));
}
