/*
 * Drives the pause button through real pointer events and checks its press effect, its click sound
 * and the popup it opens. A press shrinks the button; a release over it restores the scale, plays
 * one sound and opens the menu. Sounds are compared with a count taken beforehand, so earlier
 * clicks don't matter.
 */
#include "services/SoundManager.h"
#include "support/MenusFixture.h"
#include "ui/EffectClickButton.h"
#include "ui/PausePopup.h"

using namespace engine;

namespace {

using PU = PUType;

class ClickTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        pause = Named("BtnPause");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use pause
        // without checking it.
        ASSERT_NE(pause, nullptr);
    }
    static int Clicks() { return SoundManager::instance->PlayCount(SoundInfoType::NORMAL_CLICK); }
    GameObject* pause = nullptr;
};

TEST_F(ClickTest, APressShrinksOnceAndAReleaseOverTheButtonClicks) {
    ASSERT_NE(pause->GetComponent<EffectClickButton>(), nullptr);
    const int before = Clicks();
    Vector2 p = At(pause);
    Input::PointerDown(0, p);
    Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(pause->transform()->localScale().x, EffectClickButton::kPressScale);
    // A second frame with the finger still down must not shrink the button again.
    Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(pause->transform()->localScale().x, EffectClickButton::kPressScale);
    Input::PointerUp(0, p);
    Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(pause->transform()->localScale().x, 1);
    EXPECT_EQ(Clicks(), before + 1);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::MENU}));
}

TEST_F(ClickTest, APressThatSlidesOffMakesNoSoundAndRestoresTheScale) {
    const int before = Clicks();
    Vector2 p = At(pause);
    Input::PointerDown(0, p);
    Engine::Frame(kDt);
    Vector2 away{p.x + 400, p.y + 700};
    Input::PointerMove(0, away);
    Engine::Frame(kDt);
    Input::PointerUp(0, away);
    Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(pause->transform()->localScale().x, 1);
    EXPECT_EQ(Clicks(), before);
    EXPECT_TRUE(OpenKinds().empty());
}

TEST_F(ClickTest, NoSoundWithSoundOffOrOnAButtonThatCannotReactYet) {
    SoundManager::instance->SfxSetting();  // off
    int before = Clicks();
    Tap(pause);
    EXPECT_EQ(Clicks(), before);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::MENU}));
    popups->GetActive(PU::MENU)->ClosePopup();
    // Gives the menu time to finish closing before the next popup opens.
    Run(0.35);
    SoundManager::instance->SfxSetting();  // on again

    auto* settings = popups->ShowPopup<PausePopup>(PU::PAUSE_MENU);
    Engine::Frame(kDt);  // still fading in: its buttons sleep
    before = Clicks();
    Tap(Child(settings, "BtnSound"));
    EXPECT_EQ(Clicks(), before);
    // The tap must neither click nor switch the sound off, so the setting is still on.
    EXPECT_TRUE(SoundManager::instance->IsSfxOn());
}

}  // namespace
