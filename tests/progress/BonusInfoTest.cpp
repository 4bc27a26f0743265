/*
 * Checks the combo and streak banner: the sprite text it builds, its timing and its queue. Tests
 * start it with PlayBonus, step frames, then read alpha, scale, height and text at chosen moments.
 * One banner waits about a second, appears, settles, holds and fades while rising. Another one
 * asked for meanwhile waits in TweensValue until the first has faded.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/LoopFixture.h"

using namespace engine;

namespace {
using Banner = LoopFixture;

// Combo digits use the sprite of their own number, while streak digits are shifted by 12: 5
// becomes 17, and 12 becomes 13 and 14. A number of two digits is written as two sprites.
TEST_F(Banner, SpriteTextOfComboAndStreak) {
    struct Case {
        bool streak;
        int multiply;
        const char* text;
    } cases[] = {
        {false, 3, "<sprite=10> <sprite=11><sprite=3>"},
        {false, 12, "<sprite=10> <sprite=11><sprite=1><sprite=2>"},
        {false, 10, "<sprite=10> <sprite=11><sprite=1><sprite=0>"},
        {true, 5, "<sprite=22> <sprite=23><sprite=17>"},
        {true, 12, "<sprite=22> <sprite=23><sprite=13><sprite=14>"},
    };
    // Starts with old text to prove that SetString replaces the contents and does not append.
    std::string builder = "left over";
    for (const auto& c : cases) {
        bonus->SetString(builder, c.streak, c.multiply);
        EXPECT_EQ(builder, c.text);
    }
}

// Alpha of the banner content after `seconds` more of frames.
float AlphaAfter(LoopFixture& f, BonusInfo* b, float seconds) {
    // The small margin stops rounding in the summed steps from adding one frame too many.
    for (float t = 0; t < seconds - 1e-4f; t += LoopFixture::kDt) Engine::Frame(LoopFixture::kDt);
    (void)f;
    return b->content->alpha();
}

TEST_F(Banner, AppearsAfterTheFirstDelaySettlesHoldsAndFadesUp) {
    const float restY = bonus->content->transform()->localPosition().y;
    bonus->PlayBonus(ScoreType::COMBO, 2, 25);
    EXPECT_FLOAT_EQ(bonus->transform()->localScale().x, 1.2f);
    EXPECT_EQ(AlphaAfter(*this, bonus, 0.95f), 0);  // still waiting
    // Now at 1.1 s: the wait is over and the banner is fully visible.
    EXPECT_NEAR(AlphaAfter(*this, bonus, 0.15f), 1, 1e-4f);
    RunSeconds(0.25f);  // 1.35 s: settled
    EXPECT_NEAR(bonus->transform()->localScale().x, 1, 1e-3f);
    RunSeconds(0.35f);  // 1.7 s: holding
    EXPECT_NEAR(bonus->content->alpha(), 1, 1e-4f);
    EXPECT_NEAR(bonus->content->transform()->localPosition().y, restY, 1e-3f);
    RunSeconds(0.5f);  // 2.2 s: gone, raised by 100
    EXPECT_EQ(bonus->content->alpha(), 0);
    EXPECT_NEAR(bonus->content->transform()->localPosition().y, restY + 100, 1e-3f);
    EXPECT_FALSE(bonus->IsPlayingAnim());
}

TEST_F(Banner, RunsOnRealTimeWhileTheGameIsFrozen) {
    Time::timeScale = 0;
    bonus->PlayBonus(ScoreType::COMBO, 3, 40);
    RunSeconds(1.2f);
    EXPECT_NEAR(bonus->content->alpha(), 1, 1e-4f);
    // The time scale is shared by all tests, so it has to be put back.
    Time::timeScale = 1;
}

TEST_F(Banner, SecondComboWaitsAndFollowsWithoutTheFirstDelay) {
    bonus->PlayBonus(ScoreType::COMBO, 2, 10);
    RunSeconds(0.3f);
    bonus->PlayBonus(ScoreType::COMBO, 4, 30);
    ASSERT_EQ(bonus->TweensValue().size(), 1u);
    EXPECT_EQ(bonus->txtCombo->text(), "<sprite=10> <sprite=11><sprite=2>");
    // With the opening wait of the first banner, the second would still be at alpha 0 here.
    RunSeconds(1.85f);  // 2.15 s: the first has just faded; the second is up at once
    EXPECT_TRUE(bonus->TweensValue().empty());
    EXPECT_EQ(bonus->txtCombo->text(), "<sprite=10> <sprite=11><sprite=4>");
    EXPECT_GT(bonus->content->alpha(), 0.5f);
    RunSeconds(1.3f);
    EXPECT_FALSE(bonus->IsPlayingAnim());
}

TEST_F(Banner, RestartDropsTheQueueAndLetsTheShownBannerFinish) {
    bonus->PlayBonus(ScoreType::COMBO, 2, 10);
    bonus->PlayBonus(ScoreType::COMBO, 3, 20);
    RunSeconds(1.2f);
    // After a restart IsPlayingAnim is already false although the banner is still visible, so it
    // cannot be used to tell whether the screen is clear.
    bonus->RestartGame();
    EXPECT_TRUE(bonus->TweensValue().empty());
    EXPECT_FALSE(bonus->IsPlayingAnim());
    EXPECT_NEAR(bonus->content->alpha(), 1, 1e-4f);  // still on screen
    RunSeconds(1.2f);
    EXPECT_EQ(bonus->content->alpha(), 0);
    EXPECT_EQ(bonus->txtCombo->text(), "<sprite=10> <sprite=11><sprite=2>");  // never the 3
}
}  // namespace
