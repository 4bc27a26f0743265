/*
 * Runs the rotate button and the rotate counter in a small live scene and checks what they put on
 * screen. Amounts reach them directly through RotateUpdate and PlayFXRotate, or as announcements
 * set off by the user data and match state components that the fixture creates first. Time moves
 * when a test steps engine frames, so the animation checks are sums of phase lengths: grow, count,
 * shrink. The last fixture test destroys displays in the middle of those phases and checks that
 * their texts stay still.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DisplayRotate.h"
#include "core/InGameState.h"
#include "core/RotateBtn.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/UserDataManager.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;
// One frame at 60 per second; the waits in the tests are rounded up to whole frames of this
// length.
constexpr float kDt = 1.0f / 60;

class RotateDisplays : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the data folders of parallel runs apart, and
        // removing the folder first drops what a crashed run with the same id may have left.
        dir_ = fs::temp_directory_path() /
               ("fd_rotate_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Set before the user data component is created, so that the component starts with this
        // test's folder in place.
        Application::SetPersistentDataPath(dir_.string());
        user = GameObject::Create("User")->AddComponent<UserDataManager>();
        state = GameObject::Create("State")->AddComponent<InGameState>();

        active = std::make_shared<Sprite>();
        active->name = "badge_on";
        dim = std::make_shared<Sprite>();
        dim->name = "badge_off";

        GameObject* b = GameObject::Create("Button");
        // The button stays inactive while its fields are wired and is switched on last, so code
        // that runs on activation finds the badge, text, sprites and settings in place.
        b->SetActive(false);
        button = b->AddComponent<RotateBtn>();
        GameObject* badge = GameObject::Create("Badge", b->transform());
        button->imgBG = badge->AddComponent<Image>();
        button->rectSize = badge->transform();
        button->txtAmount = GameObject::Create("Number", badge->transform())->AddComponent<Text>();
        button->sprBGActive = active;
        button->sprBGDeactive = dim;
        button->txtActiveColor = Color::white();
        button->txtDeactiveColor = Color(0.5f, 0.5f, 0.5f, 1);
        button->fxDoneIncreaseTextAnim = GameObject::Create("Done", b->transform());
        button->fxDoneIncreaseTextAnim->SetActive(false);
        button->IncreaseFxconfig = ButtonRotateAnimConfig{};
        b->SetActive(true);

        counter = MakeCounter();
        // One frame lets the new components start before a test touches them.
        Engine::Frame(kDt);
    }
    // Builds a separate counter with its own number and flourish as children, wired while inactive
    // like the button. It is static and hands the counter back, so a test can make more of them
    // besides the one in the fixture.
    static DisplayRotate* MakeCounter() {
        GameObject* c = GameObject::Create("Counter");
        c->SetActive(false);
        auto* d = c->AddComponent<DisplayRotate>();
        d->txtAmount = GameObject::Create("Number", c->transform())->AddComponent<Text>();
        d->txtDeactiveColor = Color(0.5f, 0.5f, 0.5f, 1);
        d->fxDoneIncreaseTextAnim = GameObject::Create("Done", c->transform());
        d->IncreaseFxconfig = ButtonRotateAnimConfig{};
        c->SetActive(true);
        return d;
    }
    void TearDown() override {
        Engine::Shutdown();
        Debug::SetSink(nullptr);
        fs::remove_all(dir_);
    }
    // Steps whole frames until s seconds have passed. The small slack absorbs rounding in the
    // running sum: Run(0.5f) should be 30 frames, and a sum that ends just under 0.5 would
    // otherwise add a 31st.
    void Run(float s) {
        for (float t = 0; t < s - 1e-4f; t += kDt) Engine::Frame(kDt);
    }
    fs::path dir_;
    UserDataManager* user = nullptr;
    InGameState* state = nullptr;
    RotateBtn* button = nullptr;
    DisplayRotate* counter = nullptr;
    std::shared_ptr<Sprite> active, dim;
};

// Zero and negative balances are dimmed but still shown as they are, minus sign included. The
// badge width depends on the amount as well: 40 up to 99 and 64 from 100 on, so both sides of that
// step are in the table.
TEST_F(RotateDisplays, BalanceLooksByAmount) {
    struct Case {
        int amount;
        const char* text;
        bool dimmed;
        float width;
    } cases[] = {{0, "0", true, 40},    {-2, "-2", true, 40},    {1, "1", false, 40},
                 {99, "99", false, 40}, {100, "100", false, 64}, {250, "250", false, 64}};
    for (const auto& c : cases) {
        button->RotateUpdate(c.amount);
        counter->RotateUpdate(c.amount);
        EXPECT_EQ(button->txtAmount->text(), c.text);
        EXPECT_EQ(counter->txtAmount->text(), c.text);
        EXPECT_EQ(button->imgBG->sprite(), c.dimmed ? dim : active) << c.amount;
        EXPECT_EQ(button->txtAmount->color(),
                  c.dimmed ? button->txtDeactiveColor : button->txtActiveColor);
        EXPECT_EQ(counter->txtAmount->color(),
                  c.dimmed ? counter->txtDeactiveColor : counter->txtActiveColor);
        EXPECT_FLOAT_EQ(button->rectSize->sizeDelta().x, c.width) << c.amount;
    }
}

TEST_F(RotateDisplays, BothShowFreePlusOwnedWheneverTheFreeBalanceIsSet) {
    // Adds the difference to 3, so the owned balance ends at 3 whatever the user data started
    // with.
    user->RotateChangeAmount(3 - user->DataModel()->rotateItem, false);
    // Setting the free balance is what makes the displays refresh: 0 free plus 3 owned shows 3.
    state->SetRotateAmountFree(0);
    EXPECT_EQ(button->txtAmount->text(), "3");
    // The free balance goes below zero here while the owned one stays, and the displays show the
    // sum, -1 + 3 = 2.
    state->DecreaseRotateOnRotate();  // free -1, owned 3
    EXPECT_EQ(button->txtAmount->text(), "2");
    EXPECT_EQ(counter->txtAmount->text(), "2");
}

TEST_F(RotateDisplays, MissingBadgeLogsAndStillShowsTheNumber) {
    std::vector<std::string> errors;
    // Keeps errors alone, so that other log messages can't upset the exact comparison below.
    Debug::SetSink([&](LogType t, const std::string& m) {
        if (t == LogType::Error) errors.push_back(m);
    });
    button->imgBG = nullptr;
    button->RotateUpdate(7);
    EXPECT_EQ(button->txtAmount->text(), "7");
    EXPECT_EQ(errors, std::vector<std::string>{"imgBG is NULL"});
}

// Three rotates count for 3 * 0.2 = 0.6 s, so the phases end at 0.5, 1.1 and 1.6 s. The waits add
// up to 0.5, 0.8, 1.15 and 1.7 s, which puts the later checks clear of a phase boundary. The count
// starts from the 5 already on screen and ends at 5 + 3.
TEST_F(RotateDisplays, RewardCountsUpFromWhatIsShown) {
    button->RotateUpdate(5);
    button->PlayFXRotate(3);  // grow 0.5 s, count 0.6 s, shrink 0.5 s
    Run(0.5f);
    EXPECT_NEAR(button->imgBG->transform()->localScale().x, 1.6f, 1e-3f);
    EXPECT_EQ(button->txtAmount->text(), "5");
    // At 0.8 s the count is half way through. The bounds are strict but loose, so the test doesn't
    // depend on the exact number shown at that frame.
    Run(0.3f);
    const int mid = std::stoi(button->txtAmount->text());
    EXPECT_GT(mid, 5);
    EXPECT_LT(mid, 8);
    Run(0.35f);  // 1.15 s: counted
    EXPECT_EQ(button->txtAmount->text(), "8");
    EXPECT_TRUE(button->fxDoneIncreaseTextAnim->activeSelf());
    Run(0.55f);  // shrunk back, the flourish gone
    EXPECT_NEAR(button->imgBG->transform()->localScale().x, 1, 1e-3f);
    EXPECT_FALSE(button->fxDoneIncreaseTextAnim->activeSelf());
    EXPECT_FALSE(button->IsCounting());
}

TEST_F(RotateDisplays, RewardWithoutAnimationSettingsUpdatesAtOnce) {
    // Without settings there are no durations to animate with, so the counter has to jump straight
    // to the new total.
    counter->IncreaseFxconfig.reset();
    user->tempRotateClaimed = 10;
    user->RotateChangeAmount(10, true);
    user->ShopEffect();  // announces the gain with "animate"
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(counter->txtAmount->text(), std::to_string(state->RotateAmountTotal()));
    EXPECT_TRUE(button->IsCounting());  // the button has settings and counts
}

TEST_F(RotateDisplays, ADisplayGoneMidCountIsNeverCalledBack) {
    // A reward of 10: grow 0.5 s, count 2 s, shrink 0.5 s. The display goes in each phase,
    // with its object or alone (its number then stays on screen, and must stay as it was).
    struct Case {
        // The phases end at 0.5, 2.5 and 3.0 s, so 0.2 falls in the growing, 1.2 in the counting
        // and 2.7 in the shrinking.
        float at;
        bool alone;
    } cases[] = {{0.2f, false}, {0.2f, true},  {1.2f, false},
                 {1.2f, true},  {2.7f, false}, {2.7f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << (c.alone ? " alone" : " with object"));
        // A new counter for each case, since the case destroys it.
        DisplayRotate* d = MakeCounter();
        Engine::Frame(kDt);
        d->RotateUpdate(4);
        d->PlayFXRotate(10);
        Run(c.at);
        // The weak handle tells whether the text still exists. The text is a child of the counter,
        // so it goes when the whole object goes and stays when the component alone is destroyed.
        Weak<Text> number(d->txtAmount);
        GameObject* done = d->fxDoneIncreaseTextAnim;
        Object::Destroy(c.alone ? static_cast<Object*>(d) : d->gameObject());
        Engine::Frame(kDt);  // the display is gone at the end of this frame
        const std::string shown = number ? number->text() : "";
        // The flourish is a raw pointer under the same parent as the number, so it is read just
        // when the number is still alive.
        const bool doneShown = number && done->activeSelf();
        // As long as the whole animation, so a callback left behind in any phase would have come
        // due by the end.
        Run(3);
        if (c.alone) {
            ASSERT_TRUE(number);
            EXPECT_EQ(number->text(), shown);
            EXPECT_EQ(done->activeSelf(), doneShown);
        } else {
            EXPECT_FALSE(number);
        }
        // The parent is the counter object that outlived its component; removing it leaves nothing
        // of this case for the next.
        if (number) Object::Destroy(number->gameObject()->parent());
    }
    // The button, alone, mid-count: its badge keeps what it showed.
    button->RotateUpdate(1);
    button->PlayFXRotate(10);
    Run(1.2f);
    // Fetched before the button is destroyed, because the field can't be read through the button
    // afterwards.
    Text* badge = button->txtAmount;
    Object::Destroy(button);
    Engine::Frame(kDt);
    const std::string shown = badge->text();
    Run(3);
    EXPECT_EQ(badge->text(), shown);
}

// The text has to be a number as a whole: a digit run with a letter before or after it gives 0 and
// not the 5 inside it, and so does an empty text.
TEST(RotateCountUpParse, ShownTextToNumber) {
    EXPECT_EQ(RotateCountUp::ParseShown("12"), 12);
    EXPECT_EQ(RotateCountUp::ParseShown("-3"), -3);
    EXPECT_EQ(RotateCountUp::ParseShown(""), 0);
    EXPECT_EQ(RotateCountUp::ParseShown("x5"), 0);
    EXPECT_EQ(RotateCountUp::ParseShown("5x"), 0);
}
}  // namespace
