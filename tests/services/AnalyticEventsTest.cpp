/*
 * Pins the exact names, keys and texts that the manager's event builders hand to the analytics
 * service. A test usually fills `facts`, calls a Log method and compares the last recorded event.
 * The manager is already initialised, so events are recorded at once instead of waiting. Parameter
 * lists are compared in order, so an added key, a changed spelling or a different order fails the
 * test.
 */
#include "support/AnalyticsTestSupport.h"

using namespace engine;

using Params = std::vector<AnalyticsParameter>;

class AnalyticEvents : public AnalyticsTest {
  protected:
    // Initialization has to run first, or the builders' events would stay in the waiting list and
    // Last() would have nothing to return. It also sends OpenGame, which is why the recorded
    // events are cleared afterwards.
    void SetUp() override {
        AnalyticsTest::SetUp();
        m = MakeManager();
        m->Initialization();
        service->events.clear();
    }
    // Needs at least one recorded event, since back() on an empty container is undefined.
    const RecordingAnalyticsService::Event& Last() const { return service->events.back(); }
    AnalyticManager* m = nullptr;
};

TEST_F(AnalyticEvents, MatchStartCarriesTheMatchAndTheGoal) {
    // The key speaks of a highest score, but its second number is scoreGoal: match 7 with goal 450
    // gives "7_450".
    facts = {.matchCount = 7, .curLevel = 3, .scoreGoal = 450, .isReset = true, .online = true};
    m->LogMatchStart();
    EXPECT_EQ(Last().name, "MatchStart");
    EXPECT_EQ(Last().parameters, (Params{{"Matchnumber_Highestscore", "7_450"},
                                         {"Player_Level", "3"},
                                         {"Restart", "True"},
                                         {"Networkstatus", "True"}}));
}

TEST_F(AnalyticEvents, MatchEndResultFollowsTheGameOverState) {
    facts = {.playTimeThisMatch = 95,
             .curLevel = 2,
             .scoreGoal = 300,
             .score = 320,
             .scoreMatchCount = 1,
             .moveCount = 41,
             .rotateUsed = 2,
             .online = false};
    // `facts` leaves matchCount unset, so the 1 in "1_300" is the argument of LogMatchEnd, while
    // the 1 in "320_1" is scoreMatchCount.
    const std::pair<int, const char*> results[] = {{0, "Reset"}, {1, "Win"}, {-1, "Lose"}};
    for (auto [state, text] : results) {
        facts.isGameOver = state;
        m->LogMatchEnd(1);
        EXPECT_EQ(Last().parameters, (Params{{"Matchnumber_Highestscore", "1_300"},
                                             {"Player_Level", "2"},
                                             {"Result", text},
                                             {"Networkstatus", "False"},
                                             {"Score_Match", "320_1"},
                                             {"Movenumber", "41"},
                                             {"Helpitem", "2"},
                                             {"TimePass", "95"}}));
    }
    // The first finished match of a new player: its count starts at 1.
    m->LogMatchEnd_N(1);
    // Here the number becomes part of the event name, and no parameters go along.
    EXPECT_EQ(Last().name, "MatchEnd_1");
    EXPECT_TRUE(Last().parameters.empty());
}

TEST_F(AnalyticEvents, CoinAndAdEventsUseTheirOwnSpellingOfTheLevelKey) {
    // Both events send "6_12", but the coin event's key has a capital N in Level_MatchNumber and
    // the ad event's a small one. The comparison is case-sensitive, so the two spellings can't be
    // merged unnoticed.
    facts = {.matchCount = 12, .curLevel = 6, .curIndexLevel = 5};
    m->LogCoinChange(-300, "BuyRotatePack1");
    EXPECT_EQ(
        Last().parameters,
        (Params{{"Level_MatchNumber", "6_12"}, {"Amount", "-300"}, {"Source", "BuyRotatePack1"}}));
    m->LogAd(AdAction::Impression, AdType::Reward, "Revive");
    EXPECT_EQ(Last().name, "Ads");
    EXPECT_EQ(Last().parameters, (Params{{"Action", "Impression"},
                                         {"Ads_Type", "Reward"},
                                         {"Ad_Network", "Admob"},
                                         {"ButtonClick", "Revive"},
                                         {"Level_Matchnumber", "6_12"}}));
    m->LogAd(AdAction::Trigger, AdType::Banner, "NULL");
    EXPECT_EQ(Last().Value("Ads_Type"), "Banner");
    EXPECT_EQ(Last().Value("ButtonClick"), "NULL");
}

TEST_F(AnalyticEvents, AdCountsAreJoinedInOrder) {
    m->LogAdCheck({3, 1, 0}, {2, 1, 0});
    EXPECT_EQ(Last().parameters, (Params{{"RequestAd", "3_1_0"}, {"LoadedAd", "2_1_0"}}));
    m->LogAdFailed("No fill", {0, 4, 1});
    EXPECT_EQ(Last().name, "AdsError");
    EXPECT_EQ(Last().parameters, (Params{{"Error", "No fill"}, {"Count", "0_4_1"}}));
}

TEST_F(AnalyticEvents, DebugEventCarriesItsTypeAsANumberAndTheTime) {
    // 12.375 is exact in binary floating point, so the expected text involves no rounding.
    Time::realtimeSinceStartup = 12.375;
    m->LogDebugAnalytic(LogDebugType::ERROR, "Load", "SaveGameManager", "Save", "disk full");
    EXPECT_EQ(Last().parameters, (Params{{"type", "2"},
                                         {"function", "Load"},
                                         {"className", "SaveGameManager"},
                                         {"feature", "Save"},
                                         {"log", "disk full"},
                                         {"TimeCur", "12.375"}}));
}

// A link longer than 24 characters loses its last one, and the 24 before that are sent, starting
// at length - 25. Length 25 starts at 0; length 30 starts at 5, so five go in front and one
// behind. The accented link has 28 characters but 32 bytes in UTF-8: it starts at character 3, and
// counting bytes would cut it elsewhere.
TEST_F(AnalyticEvents, DeepLinkIsCutFromTheEnd) {
    const std::string link30 = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
    struct Case {
        std::string url, sent;
    };
    const Case cases[] = {
        {"", ""},
        {"https://fd.example/x?a=1", "https://fd.example/x?a=1"},      // 24: whole
        {"https://fd.example/x?a=12", "https://fd.example/x?a=1"},     // 25: last one dropped
        {link30, link30.substr(5, 24)},                                // its characters 6 to 29
        {"héllo-wörld-ünïcode-links-ok", "lo-wörld-ünïcode-links-o"},  // characters, not bytes
    };
    for (const auto& c : cases) {
        m->LogDynamicLink(c.url, "referFriend", "42", "spring", "group-a");
        EXPECT_EQ(Last().Value("link"), c.sent) << c.url;
    }
    // Spells the expected cut out in full, so a slip in the substr arguments used in the table
    // would show.
    EXPECT_EQ(link30.substr(5, 24), "fghijklmnopqrstuvwxyz123");
    EXPECT_EQ(Last().parameters, (Params{{"link", "lo-wörld-ünïcode-links-o"},
                                         {"type", "referFriend"},
                                         {"value", "42"},
                                         {"campain", "spring"},
                                         {"adGroup", "group-a"}}));
}
