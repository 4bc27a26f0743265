/*
 * Checks the timing of a popup that grows when it opens and shrinks when it closes. Opening blocks
 * touches behind it at once, but its own buttons wake only at full size. Closing takes it off the
 * active list and puts its buttons to sleep immediately, while the close callback waits for the
 * shrink to end. The later tests cut into that shrink by destroying or reopening the popup.
 */
#include "engine/ui/CanvasGroup.h"
#include "support/PopupTestKit.h"
#include "ui/AnimPopupBase.h"

using namespace engine;

namespace {

// The object stays inactive until its id, canvas group and content are set, so nothing that runs
// on activation finds them missing.
PopupBase* MakeAnimated(RectTransform* parent) {
    auto* go = GameObject::Create("Animated", parent);
    go->SetActive(false);
    auto* pu = go->AddComponent<AnimPopupBase>();
    pu->id = PUType::TIP;
    pu->parentCanvasGroup = go->AddComponent<CanvasGroup>();
    pu->contentParent = GameObject::Create("Content", go->transform())->transform();
    go->SetActive(true);
    return pu;
}

class AnimPopup : public PopupLayerTest {
  protected:
    void SetUp() override {
        PopupLayerTest::SetUp();
        Row(PUType::TIP, MakeAnimated, 20);
    }
    PopupBase* Open(std::function<void()> onClose = nullptr) {
        return mgr->ShowPopup<PopupBase>(PUType::TIP, std::move(onClose));
    }
    static float Scale(PopupBase* pu) { return pu->contentParent->localScale().x; }
};

TEST_F(AnimPopup, ButtonsWakeOnlyOnceFullyShown) {
    auto* pu = Open();
    EXPECT_TRUE(pu->parentCanvasGroup->blocksRaycasts());
    EXPECT_FALSE(pu->parentCanvasGroup->interactable());
    Run(0.15);
    EXPECT_FALSE(pu->parentCanvasGroup->interactable());
    EXPECT_GT(Scale(pu), 0.1f);
    Run(0.2);
    EXPECT_TRUE(pu->parentCanvasGroup->interactable());
    EXPECT_FLOAT_EQ(Scale(pu), 1);
    EXPECT_FLOAT_EQ(pu->parentCanvasGroup->alpha(), 1);
}

TEST_F(AnimPopup, APopupDestroyedWhileClosingIsNotCalledBack) {
    int closed = 0;
    auto* pu = Open([&] { ++closed; });
    Run(0.4);
    pu->ClosePopup();
    Run(0.1);
    // The content is fetched first because pu must not be used once it has been destroyed.
    RectTransform* content = pu->contentParent;
    Object::Destroy(pu);  // the popup alone: its shrink ends with it
    Run(0.4);
    EXPECT_EQ(closed, 0);
    // A finished shrink ends at 0.1, so a larger scale shows that it stopped partway.
    EXPECT_GT(content->localScale().x, 0.1f);
}

TEST_F(AnimPopup, CloseCallbacksWaitForTheShrinkAndRunOnce) {
    int closed = 0;
    auto* pu = Open([&] { ++closed; });
    Run(0.4);
    pu->ClosePopup();
    EXPECT_FALSE(pu->isNowActive);
    EXPECT_TRUE(mgr->activePUs.empty());
    EXPECT_FALSE(pu->parentCanvasGroup->interactable());  // at once
    EXPECT_EQ(closed, 0);
    Run(0.4);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(Scale(pu), 0.1f, 1e-4);
    EXPECT_FALSE(pu->parentCanvasGroup->blocksRaycasts());
    Open();
    Run(0.4);
    pu->ClosePopup();
    Run(0.4);
    // The second opening passed no callback, so a count still at 1 proves the first one was
    // dropped after it ran.
    EXPECT_EQ(closed, 1);
}

TEST_F(AnimPopup, ReopenedWhileShrinkingEndsTheOldCloseFirst) {
    std::vector<std::string> events;
    auto* pu = Open([&] { events.push_back("first close"); });
    Run(0.4);
    pu->ClosePopup();
    Run(0.1);
    Open([&] { events.push_back("second close"); });
    // The old callback runs inside the second Open, before any further frame.
    EXPECT_EQ(events, (std::vector<std::string>{"first close"}));
    Run(0.4);
    // The old close neither hid the popup again nor ran the new opening's callback.
    EXPECT_TRUE(pu->isNowActive);
    EXPECT_TRUE(pu->parentCanvasGroup->blocksRaycasts());
    EXPECT_FLOAT_EQ(Scale(pu), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"first close"}));
    pu->ClosePopup();
    Run(0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"first close", "second close"}));
}

TEST_F(AnimPopup, CloseCallbackMayOpenThePopupAgain) {
    int second = 0;
    auto* pu = Open([&] { Open([&] { ++second; }); });
    Run(0.4);
    pu->ClosePopup();
    // Long enough for the shrink and then the growth of the popup that the callback opens.
    Run(0.8);
    EXPECT_TRUE(pu->isNowActive);
    EXPECT_EQ(OpenKinds(), (std::vector<PUType>{PUType::TIP}));
    EXPECT_FLOAT_EQ(Scale(pu), 1);
    EXPECT_EQ(second, 0);
    pu->ClosePopup();
    Run(0.4);
    EXPECT_EQ(second, 1);
}

}  // namespace
