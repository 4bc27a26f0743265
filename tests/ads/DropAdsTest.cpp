/*
 * Plays whole drops in a real small match and checks what each one does to the move counters and
 * to the forced interstitial. Everything the ad managers read comes first: the clock, the remote
 * values, the scripted network and the stored move count. The popup layer, score, goal, board and
 * tray follow, and last of all one interstitial is loaded. A test then moves `now`, paints a row,
 * drags a piece and steps frames until the ad has had time to show. Derived fixtures change a
 * plain field before the base set-up reads it.
 */
#include <string>
#include <vector>

#include "ads/AdConst.h"
#include "ads/AdManager.h"
#include "ads/AdManagers.h"
#include "ads/InterstitialAdManager.h"
#include "content/PopupLayer.h"
#include "core/GoalManager.h"
#include "engine/core/Time.h"
#include "progress/ScoreManager.h"
#include "services/AnalyticManager.h"
#include "support/AdTestServices.h"
#include "support/CoreTestSupport.h"
#include "support/FakeRemoteConfigService.h"
#include "support/RecordingAnalyticsService.h"
#include "support/ScriptedAdNetwork.h"
#include "ui/PopupManager.h"

using namespace engine;

using namespace coretest;

namespace {

// The ads on the road of one drop: the move counter and the scoring drop's forced ad, in
// a small match on a scripted network, with scoring ads switched on remotely.
class DropAds : public ManagedTest {
  protected:
    void BeforeMatch() override {
        // The clock reads `now` through `this`, so a test moves time by adding to the field.
        // TearDown resets the clock, as the lambda must not outlive the fixture.
        WallClock::Set([this] { return now; });
        auto r = std::make_unique<FakeRemoteConfigService>();
        // Scoring ads are off in the remote defaults, so the flag has to be fetched. 500 stored
        // moves are well past the floor of 80, which leaves time as the only rule a scoring drop
        // must still meet.
        r->nextValues = {{"isShowForceMatch", true}, {"minMoveToShowForceFirstPlay", 80}};
        RemoteConfigService::Install(std::move(r));
        services.Install();
        net = services.net;
        GameObject::Create("AnalyticManager")->AddComponent<AnalyticManager>()->Initialization();
        ManagedTest::BeforeMatch();
        Profile()->moveCountTotal = storedMoves;
        CreateAdManagers(nullptr);
        ads = AdManager::instance;
    }
    void SetUp() override {
        ManagedTest::SetUp();
        GameObject* layer = GameObject::Create("PopupLayer", canvas);
        layer->transform()->StretchToParent();
        PopupLayer::Build(layer->transform());
        GameObject* s = GameObject::Create("ScoreManager", canvas);
        // The object stays inactive while its component is added and configured, so matchPoint is
        // in place before it is switched on. The GoalManager below is built the same way.
        s->SetActive(false);
        score = s->AddComponent<ScoreManager>();
        score->matchPoint = {10, 20, 30, 40, 50};
        s->SetActive(true);
        GameObject* g = GameObject::Create("GoalManager", canvas);
        g->SetActive(false);
        goal = g->AddComponent<GoalManager>();
        // goalPoints decides how the one scoring drop of these tests ends: at 1000 the match plays
        // on, at 10 the level is cleared.
        goal->goalConfigsDefault.goalConfigs = {{1, 1000, goalPoints, goalPoints}};
        g->SetActive(true);
        MakeBoard8();
        MakeTray();
        Frames(40);
        net->FinishInit();
        Frames(300);  // the units are asked for ads
        ASSERT_NE(Interstitial(), nullptr);
        Interstitial()->Loaded();
        Frames(1);
    }
    void TearDown() override {
        // The match goes down first, while the fake services and the clock still stand. The shared
        // hooks are cleared afterwards so that nothing leaks into the next test.
        ManagedTest::TearDown();
        services.Remove();
        RemoteConfigService::Reset();
        WallClock::Reset();
    }
    // Gives the newest interstitial, so after a reload it is no longer the ad that was shown
    // before.
    ScriptedAdNetwork::Ad* Interstitial() const {
        return net->Latest(ScriptedAdNetwork::Kind::Interstitial);
    }
    bool Covered() const { return PopupManager::instance->GetActive(PUType::LOADING_AD); }
    int AdsFor(const std::string& reason) const {
        return services.CountEvents("Ads", "ButtonClick", reason);
    }

    int storedMoves = 500;
    int goalPoints = 1000;
    int64_t now = 1800000000;
    AdTestServices services;
    ScriptedAdNetwork* net = nullptr;
    AdManager* ads = nullptr;
    ScoreManager* score = nullptr;
    GoalManager* goal = nullptr;
};

// Starts from no stored moves, so the lifetime count equals the drops made here, and ten of them
// stay far below the floor for ads.
class DropCounter : public DropAds {
  protected:
    void BeforeMatch() override {
        storedMoves = 0;
        DropAds::BeforeMatch();
    }
};

TEST_F(DropCounter, EveryAcceptedDropCountsForTheAdsAndTheProfile) {
    // Each try drops at most one piece, from the first filled slot. A try can also be refused, so
    // the loop is bounded by 60 tries and the assertion after it proves that ten drops were
    // accepted.
    for (int tries = 0; tries < 60 && game->MoveCount() < 10; ++tries) {
        for (int slot = 0; slot < 3; ++slot)
            if (tray->groupTilesInfo[slot]->IsActive()) {
                DropAnywhere(slot);
                break;
            }
        Frames(30);  // a refilled tray grows in
    }
    ASSERT_EQ(game->MoveCount(), 10);
    EXPECT_EQ(ads->MoveCountSinceFirstPlay(), 10);
    EXPECT_EQ(ads->MoveCountSinceLastAd(), 10);
    EXPECT_EQ(Profile()->moveCountTotal, 10);
    // A drop onto a tile is refused: no move.
    Paint(Rows({"5......."}));
    Piece(0, Rows({"3"}));
    DragPiece(0, 0, 0);
    EXPECT_EQ(ads->MoveCountSinceFirstPlay(), 10);
    EXPECT_EQ(Profile()->moveCountTotal, 10);
}

TEST_F(DropAds, AScoringDropBringsItsAdUnderTheCoverAndLiftsItAfter) {
    now += 300;  // the least time since the last ad for a scoring drop
    // Two tiles in columns 0 and 1 and a third dropped on column 2 make three in a row, which
    // scores.
    Paint(Rows({"11......"}));
    Piece(0, Rows({"1"}));
    DragPiece(0, 0, 2);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
    EXPECT_TRUE(Covered());
    // The cover is up at once, but the ad itself shows only after a short wait, which 40 frames
    // outlast.
    Frames(40);
    ASSERT_EQ(Interstitial()->shows, 1);
    Interstitial()->Opens();
    Frames(1);
    EXPECT_EQ(AdsFor("Score"), 1);
    Interstitial()->Closes();
    Frames(2);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(ads->LastAdTimeStamp(), now);
}

TEST_F(DropAds, ADropThatScoresTooSoonAfterTheLastAdBringsNone) {
    // One second short of the 300 a scoring drop needs, with everything else as in the test
    // before.
    now += 299;
    Paint(Rows({"11......"}));
    Piece(0, Rows({"1"}));
    DragPiece(0, 0, 2);
    Frames(40);
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_FALSE(Covered());
}

class LevelClearingDrop : public DropAds {
  protected:
    void BeforeMatch() override {
        goalPoints = 10;
        DropAds::BeforeMatch();
    }
};

TEST_F(LevelClearingDrop, TheDropThatClearsTheLevelLeavesTheMomentToTheLevelEnd) {
    now += 300;
    Paint(Rows({"11......"}));
    Piece(0, Rows({"1"}));
    DragPiece(0, 0, 2);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::LevelCleared);
    Frames(40);
    // Time, moves and the remote flag would all allow an ad here, so only the cleared level holds
    // it back.
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_EQ(AdsFor("Score"), 0);
}

}  // namespace
