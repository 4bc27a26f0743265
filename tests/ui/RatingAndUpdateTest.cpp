/*
 * Drives the rating popup, the in-game review flow, the rating prompt after a level, the forced
 * update popup and the web address check. The popup tests press buttons by name and then call Run
 * to move time on, because popups open and close over time and their effects may only show
 * afterwards. What they check is the state left behind: the profile, the open popups, the log and
 * the list of opened links. Hooks and handlers that a test installs for the whole process are set
 * back to null at its end.
 */
#include "engine/ui/Text.h"
#include "progress/RemoteConfigManager.h"
#include "support/MenusFixture.h"
#include "ui/CompleteLevelPU.h"
#include "ui/NewVersionPU.h"
#include "ui/RatingPopup.h"
#include "ui/RatingSchedule.h"

using namespace engine;

namespace {

using PU = PUType;

class RatingTest : public MenusTest {
  protected:
    // Runs 0.35 after showing the popup so that the opening is over before a test presses
    // anything.
    RatingPopup* OpenRating() {
        auto* pu = popups->ShowPopup<RatingPopup>(PU::RATING_GAME);
        Run(0.35);
        return pu;
    }
};

// The rated flag is set on the press itself, while the link is opened only after the closing time
// has run, so the two are checked on either side of Run.
TEST_F(RatingTest, StoreButtonMarksRatedAndOpensTheListingOnceClosed) {
    auto* rating = OpenRating();
    ASSERT_TRUE(Press(rating, "BtnStore"));
    EXPECT_TRUE(Profile().isRated);
    EXPECT_TRUE(opened.empty());  // the popup shrinks away first
    Run(0.35);
    EXPECT_EQ(opened, (std::vector<std::string>{GameLinks::Get().linkGame}));
    EXPECT_TRUE(GameLinks::IsWebAddress(opened[0]));
}

TEST_F(RatingTest, InGameReviewOutcomes) {
    struct Case {
        const char* name;
        std::string requestError;
        ReviewResult result;
        bool rated;
        bool closes;
    };
    // Only a Success result marks the player as rated. Any answer after the card was launched
    // closes the popup, whereas a failed request leaves it open and never reaches the launch, so
    // the result in that last row is unused.
    const Case cases[] = {
        {"success", "", ReviewResult::Success, true, true},
        {"cancelled", "", ReviewResult::Cancelled, false, true},
        {"launch error", "", ReviewResult::Error, false, true},
        {"request error", "store unreachable", ReviewResult::Error, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the rated flag of the first case would otherwise make
        // the cancelled case fail.
        Profile().isRated = false;
        logs.clear();
        auto* rating = OpenRating();
        // Starts as true so that the checks below can tell a launched card, which turns it off,
        // from a failed request, which leaves it alone.
        Game().SetIsShowAdOnPause(true);
        ASSERT_TRUE(Press(rating, "BtnReview"));
        ASSERT_TRUE(review->RequestPending());
        EXPECT_TRUE(Press(rating, "BtnReview"));  // a second tap while the store answers
        EXPECT_EQ(review->requests, 1);
        review->AnswerRequest(c.requestError);
        if (c.requestError.empty()) {
            EXPECT_TRUE(Logged("Success") || !CommonLog::kEnabled);
            EXPECT_FALSE(Game().IsShowAdOnPause());  // the store's card is no trip away
            ASSERT_TRUE(review->LaunchPending());
            EXPECT_EQ(review->launchedWith, "card-1");
            review->AnswerLaunch(c.result);
        } else {
            EXPECT_TRUE(Logged("failed"));
            EXPECT_TRUE(Game().IsShowAdOnPause());
            EXPECT_FALSE(review->LaunchPending());
        }
        EXPECT_EQ(Profile().isRated, c.rated);
        EXPECT_EQ(rating->IsNowActive(), !c.closes);
        // The failed request leaves its popup open, so it is closed by hand to let the next case
        // begin with a new one.
        if (!c.closes) rating->ClosePopup();
        Run(0.35);
        // The count has to restart, since each case expects exactly one request despite two
        // presses.
        review->requests = 0;
    }
}

TEST_F(RatingTest, NoReviewServiceLeavesThePopupOpen) {
    StoreReviewServices::Install(nullptr);
    auto* rating = OpenRating();
    ASSERT_TRUE(Press(rating, "BtnReview"));
    EXPECT_TRUE(rating->IsNowActive());
    EXPECT_TRUE(Logged("failed"));
}

TEST_F(RatingTest, AReviewedPlayerIsNotAskedAgainAfterALevel) {
    Profile().gameoverCount = 3;  // a count that asks
    RatingSchedule::lastAdTimeStamp = [this] { return now - 1000; };
    // The unreviewed pass must come first: the successful review in the second pass sets the rated
    // flag, which would suppress the prompt the first pass expects.
    for (bool reviewFirst : {false, true}) {
        SCOPED_TRACE(reviewFirst);
        if (reviewFirst) {
            auto* rating = OpenRating();
            ASSERT_TRUE(Press(rating, "BtnReview"));
            review->AnswerRequest();
            review->AnswerLaunch(ReviewResult::Success);
            Run(0.35);
        }
        EndMatch(1);
        Run(2.6 + 0.35);
        auto* done = Open<CompleteLevelPU>(PU::COMPLETE_LVL);
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(Press(done, "BtnClaim"));
        Run(0.35);
        EXPECT_EQ(popups->GetActive(PU::RATING_GAME) != nullptr, !reviewFirst);
        if (auto* asked = popups->GetActive(PU::RATING_GAME)) asked->ClosePopup();
        // Walks a copy of the list, so closing a popup may change activePUs without upsetting the
        // loop.
        for (auto* pu : std::vector<PopupBase*>(popups->activePUs)) pu->ClosePopup();
        Run(0.35);
    }
    // The hook is static and its lambda holds this fixture, so it must not outlive the test.
    RatingSchedule::lastAdTimeStamp = nullptr;
}

TEST_F(RatingTest, ALevelClearedSoonAfterAnAdAsksForNoRating) {
    Profile().gameoverCount = 3;
    RatingSchedule::lastAdTimeStamp = [this] { return now - 10; };
    // The last ad was 10 ago and the threshold is 45, so the prompt is held back even though the
    // count of 3 would ask.
    RatingSchedule::timeToShowRating = [] { return 45; };
    EndMatch(1);
    Run(2.6 + 0.35);
    ASSERT_TRUE(Press(Open<CompleteLevelPU>(PU::COMPLETE_LVL), "BtnClaim"));
    Run(0.35);
    EXPECT_EQ(popups->GetActive(PU::RATING_GAME), nullptr);
    RatingSchedule::lastAdTimeStamp = nullptr;
    RatingSchedule::timeToShowRating = nullptr;
}

TEST_F(MenusTest, VersionListThatNoLongerNamesThisBuildForcesTheUpdate) {
    struct Case {
        std::vector<int> listed;
        bool forced;
    };
    // A list that includes this build passes, one that names only another build forces the update,
    // and an empty list forces nothing.
    const Case cases[] = {
        {{30, 31, UserDataManager::APP_VERSION}, false},
        {{UserDataManager::APP_VERSION + 1}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.size());
        auto& list = RemoteConfigManager::instance->listVersion.listVersions;
        list.clear();
        for (int v : c.listed) list.push_back({v});
        NewVersionPU::CheckAtMatchStart();
        auto* pu = Open<NewVersionPU>(PU::NEW_VERSION);
        ASSERT_EQ(pu != nullptr, c.forced);
        if (!pu) continue;
        Run(0.35);
        EXPECT_EQ(pu->txtTitleNewVersion->text(), "New Version");
        EXPECT_EQ(pu->txtContent->text(),
                  "New version has come! Please go app store to update the game.");
        Input::KeyDown(KeyCode::Escape);
        Run(0.35);
        EXPECT_NE(Open<NewVersionPU>(PU::NEW_VERSION), nullptr);  // no way past it
        EXPECT_FALSE(pu->btnLater->gameObject()->activeSelf());
        ASSERT_TRUE(Press(pu, "BtnUpdate"));
        ASSERT_TRUE(Press(pu, "BtnStorePage"));
        // Both buttons lead to the same listing, and the second press works only because the first
        // left the popup open.
        EXPECT_EQ(opened,
                  (std::vector<std::string>{GameLinks::Get().linkGame, GameLinks::Get().linkGame}));
        popups->ClosePopupByType(PU::NEW_VERSION);
        Run(0.35);
    }
}

TEST(GameLinksTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://flitterdell.example/privacy", true},
        {"http://flitterdell.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\n", false},
        {"https://a.example/\"; rm -rf /", false},
        {"", false},
        {"steam://run/1", false},
    };
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    for (const Case& c : cases) {
        EXPECT_EQ(GameLinks::IsWebAddress(c.url), c.ok) << c.url;
        EXPECT_EQ(GameLinks::Open(c.url, "test"), c.ok) << c.url;
    }
    // The handler refers to the local vector, so it is removed before that vector goes away.
    Application::SetOpenURLHandler(nullptr);
    // Just the two accepted addresses reached the handler; the rejected ones were stopped before
    // it.
    EXPECT_EQ(opened.size(), 2u);
    // The shipped settings are all usable.
    const GameLinks& links = GameLinks::Get();
    for (const std::string* u :
         {&links.linkGame, &links.siblingGame, &links.privacyPolicy, &links.termsOfUse})
        EXPECT_TRUE(GameLinks::IsWebAddress(*u)) << *u;
}

}  // namespace

namespace {

// The match scene started with a version list fetched from the remote settings.
class VersionAtStart : public MenusTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // The settings must be in place before the base SetUp, which starts the scene that reads
        // them. With a parameter of 31 the text becomes
        // {"listVersions":[{"version":30},{"version":31}]}.
        remoteValues = {{"listVersion", StrCat(R"({"listVersions":[{"version":30},{"version":)",
                                               GetParam(), "}]}")}};
        MenusTest::SetUp();
        Run(0.4);
    }
};

TEST_P(VersionAtStart, OpensTheForcedUpdateOnlyWhenTheListLeavesThisBuildOut) {
    // Shows that the list was really parsed; an empty one would also open no popup and let the
    // listed case pass for the wrong reason.
    ASSERT_EQ(RemoteConfigManager::instance->ListVersionRecord().listVersions.size(), 2u);
    const bool listed = GetParam() == UserDataManager::APP_VERSION;
    auto* pu = Open<NewVersionPU>(PUType::NEW_VERSION);
    EXPECT_EQ(pu == nullptr, listed);
    if (pu) {
        EXPECT_TRUE(pu->IsForced());
        EXPECT_FALSE(pu->isBackClose);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, VersionAtStart,
                         ::testing::Values(UserDataManager::APP_VERSION,
                                           UserDataManager::APP_VERSION + 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the number gets a word in front, as in Build31.
                             return StrCat("Build", i.param);
                         });

}  // namespace
