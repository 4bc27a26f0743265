/*
 * Drives scoring drops through the match loop and checks the points, the combo banner, the
 * floating texts and the shown score. The match score rises at once in CalculateScore, while the
 * shown score follows as butterflies land, each bringing a share of what is pending. Tests
 * therefore run frames until the flights are over before they compare the two. The last fixture
 * starts the loop with a score already in the save record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "progress/SaveGameManager.h"
#include "progress/TileConfig.h"
#include "support/LoopFixture.h"

using namespace engine;

namespace {
using Score = LoopFixture;

TEST_F(Score, DropThatClearsNothingChangesNothing) {
    score->CalculateScore({});
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->MatchCount(), 0);
    EXPECT_FALSE(bonus->IsPlayingAnim());
    EXPECT_TRUE(ActiveScoreTexts().empty());
}

// A drop earns the sum of its groups' table points times the number of groups. Sizes 3 and 4 give
// 10 and 15, so together they earn 2 * 25 = 50, and only the cases with several groups raise the
// banner.
TEST_F(Score, PointsByGroupsWithTheComboMultiplier) {
    struct Case {
        std::vector<int> sizes;
        int gained;
        bool banner;
        std::string bannerText;
    } cases[] = {
        {{3}, 10, false, ""},
        {{5}, 22, false, ""},
        {{3, 4}, 2 * (10 + 15), true, "<sprite=10> <sprite=11><sprite=2>"},
        {{3, 4, 3}, 3 * (10 + 15 + 10), true, "<sprite=10> <sprite=11><sprite=3>"},
        {{9}, 42, false, ""},  // past the table: its last entry
    };
    for (const auto& c : cases) {
        // Score and banner are both reset, so each case's gain can be compared with the total and
        // a banner from the case before cannot answer for this one.
        score->RestartGame();
        bonus->RestartGame();
        std::vector<ScoreEffectParam> matches;
        for (int n : c.sizes) matches.push_back(Group(n));
        // Read after the restart, so the check counts just this drop.
        const int before = score->MatchCount();
        score->CalculateScore(matches);
        EXPECT_EQ(score->Score(), c.gained) << c.sizes.size() << " groups";
        EXPECT_EQ(score->MatchCount(), before + 1);
        EXPECT_EQ(bonus->IsPlayingAnim(), c.banner);
        if (c.banner) {
            EXPECT_EQ(bonus->txtCombo->text(), c.bannerText);
        }

        // Each group's floating text shows its own table points, not multiplied.
        std::multiset<std::string> shown, expected;
        // A multiset keeps duplicates: sizes 3, 4, 3 must show the 10-point label twice.
        for (auto* t : ActiveScoreTexts()) shown.insert(t->txtScoreInfo->text());
        for (int n : c.sizes)
            expected.insert(TxtScoreEffect::Label(ScoreManager::GroupPoints(score->matchPoint, n)));
        EXPECT_EQ(shown, expected);
        // Texts still active would be counted among the next case's.
        RunSeconds(3);  // texts fade and go back to their pool
    }
}

// TakeShare hands out the pending points divided by the flights left, rounded up, and lowers both.
// For 10 over 4 the shares are 3 of 10, 3 of 7, 2 of 4 and the last 2, so nothing is lost to
// rounding.
TEST_F(Score, ArrivalSharesRoundUpAndEndOnTheRemainder) {
    struct Case {
        int pending, flights;
        std::vector<int> shares;
    } cases[] = {
        {10, 4, {3, 3, 2, 2}},
        {30, 3, {10, 10, 10}},
        {7, 7, {1, 1, 1, 1, 1, 1, 1}},
        {2, 4, {1, 1, 0, 0}},
        // A landing with no flight due brings what is pending and never divides by zero.
        {6, 0, {6}},
        {0, 0, {0}},
    };
    for (const auto& c : cases) {
        // Copies, because TakeShare changes both of its arguments.
        int get = c.pending, flights = c.flights;
        std::vector<int> got;
        // The number of calls comes from the expected shares, so the cases with no flights still
        // make one landing.
        for (size_t i = 0; i < c.shares.size(); ++i)
            got.push_back(ScoreManager::TakeShare(get, flights));
        EXPECT_EQ(got, c.shares) << c.pending << " over " << c.flights;
        EXPECT_EQ(get, 0);
        EXPECT_EQ(flights, 0);
    }
}

TEST_F(Score, ShownScoreClimbsWithEachLandingAndEndsOnTheMatchScore) {
    const std::vector<ScoreEffectParam> drop = {Group(5, 1, {-300, -200}),
                                                Group(3, 2, {300, -400})};
    Drop(drop);
    const int target = 2 * (22 + 10);
    ASSERT_EQ(score->Score(), target);
    EXPECT_EQ(score->ScoreUI(), 0);
    // One butterfly per cleared tile: 5 + 3.
    EXPECT_EQ(score->ButterflyCount(), 8);

    std::vector<int> steps;
    for (int f = 0; f < 60 * 5; ++f) {
        Engine::Frame(kDt);
        // Checked in each frame: a landing may never show points the match has not earned.
        ASSERT_LE(score->ScoreUI(), score->Score());
        if (steps.empty() || steps.back() != score->ScoreUI()) steps.push_back(score->ScoreUI());
    }
    EXPECT_EQ(score->ScoreUI(), target);
    EXPECT_EQ(score->ButterflyCount(), 0);
    EXPECT_EQ(score->ScoreGet(), 0);
    // 0, then a rise per landing (two landing in one frame show as one rise).
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_GE(steps.size(), 5u);
    // At most nine values: the starting 0 and one for each of the eight landings.
    EXPECT_LE(steps.size(), 9u);
    EXPECT_EQ(score->TxtScore()->text(), "64/300");
    // The fill is 0.88 of the share of the goal reached, here about 0.188 for 64 of 300.
    EXPECT_NEAR(score->imgFill->fillAmount(), 0.88f * 64 / 300, 1e-4f);
}

// The second drop has the same size and starts after the first has landed, so the pool can serve
// it without creating more.
TEST_F(Score, ButterfliesComeFromThePoolAfterTheFirstDrop) {
    Drop({Group(4)});
    RunSeconds(4);
    const int made = effects->CreatedCount("butterfly_test");
    EXPECT_GE(made, 4);
    Drop({Group(4)});
    RunSeconds(4);
    EXPECT_EQ(effects->CreatedCount("butterfly_test"), made);
}

// After 0.2 seconds the butterflies are still in the air. Their landings belong to the match
// before the restart and must add nothing to the new one.
TEST_F(Score, RestartWhileButterfliesFlyKeepsTheNewMatchAtZero) {
    Drop({Group(5)});
    RunSeconds(0.2f);
    score->RestartGame();
    EXPECT_EQ(score->TxtScore()->text(), "0/300");
    RunSeconds(4);
    EXPECT_EQ(score->ScoreUI(), 0);
    EXPECT_EQ(score->Score(), 0);
    // The next drop's landings balance out to its own points.
    Drop({Group(3)});
    RunSeconds(4);
    EXPECT_EQ(score->ScoreUI(), 10);
}

TEST_F(Score, ReachingTheGoalCompletesTheLevelOnce) {
    // As the match controller runs a drop: the points, then the goal check when it scored.
    auto scoringDrop = [this](const std::vector<ScoreEffectParam>& groups) {
        if (score->CalculateScore(groups)) goal->GoalScore(score->Score());
    };
    // This sets the score directly, 20 short of the goal of 300, and does not count as a scoring
    // drop, which is why the count below ends at 2.
    score->Score(280);
    scoringDrop({Group(5), Group(3)});  // +64: 344
    EXPECT_TRUE(goal->IsComplete());
    scoringDrop({Group(3)});
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_EQ(score->MatchCount(), 2);
}
}  // namespace

namespace {
namespace fs = std::filesystem;

// A match saved with 90 points and 4 scoring drops waits in the data folder.
class RestoredScore : public LoopFixture {
  protected:
    void BeforeStart() override {
        // The process id keeps test runs that share the temporary folder apart.
        dir_ = fs::temp_directory_path() / ("fd_score_restore_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The data path is set before the save manager is added, so the manager works in this
        // folder.
        Application::SetPersistentDataPath(dir_.string());
        auto* save = GameObject::Create("Save")->AddComponent<SaveGameManager>();
        save->DataModel()->isSave = true;
        save->DataModel()->score = 90;
        save->DataModel()->matchCount = 4;
    }
    void TearDown() override {
        // The loop is taken down first, so the folder still exists while that runs.
        LoopFixture::TearDown();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// The score and its text are there at once, but the bar animates up from empty to 0.88 * 90 / 300
// = 0.264 within 0.6 seconds. A group of three then adds its 10 points to the restored 90.
TEST_F(RestoredScore, StartsOnTheSavedScoreAndFillsTheBarFromEmpty) {
    EXPECT_EQ(score->Score(), 90);
    EXPECT_EQ(score->ScoreUI(), 90);
    EXPECT_EQ(score->MatchCount(), 4);
    EXPECT_EQ(score->TxtScore()->text(), "90/300");
    const float full = 0.88f * 90 / 300;
    EXPECT_LT(score->imgFill->fillAmount(), full * 0.5f);  // just started from empty
    RunSeconds(0.6f);
    EXPECT_NEAR(score->imgFill->fillAmount(), full, 1e-4f);
    Drop({Group(3)});
    RunSeconds(4);
    EXPECT_EQ(score->ScoreUI(), 100);
    EXPECT_EQ(score->MatchCount(), 5);
}
}  // namespace
