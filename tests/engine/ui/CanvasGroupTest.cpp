/*
 * Builds three nested canvas groups over one leaf and checks how alpha, raycast blocking and
 * interactability combine on the way down. Alpha multiplies and the two flags must hold in every
 * group, up to and including the nearest group that ignores its parents. The last test taps a real
 * button below the groups to show that the same rules decide whether it clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

class CanvasGroupTest : public UiTest {
  protected:
    // Canvas / A (group) / B (group) / C (group) / Leaf
    void SetUp() override {
        // The base set-up comes first, then the objects from the top down, since each one needs
        // its parent's transform.
        UiTest::SetUp();
        canvas = MakeCanvas();
        a = GameObject::Create("A", canvas->transform());
        b = GameObject::Create("B", a->transform());
        cc = GameObject::Create("C", b->transform());
        leaf = GameObject::Create("Leaf", cc->transform());
        ga = a->AddComponent<CanvasGroup>();
        gb = b->AddComponent<CanvasGroup>();
        gc = cc->AddComponent<CanvasGroup>();
    }
    Canvas* canvas;
    GameObject *a, *b, *cc, *leaf;
    CanvasGroup *ga, *gb, *gc;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    ga->SetAlpha(0.5f);
    gb->SetAlpha(0.5f);
    gc->SetAlpha(0.8f);
    // 0.5 * 0.5 * 0.8 = 0.2, while A itself sees only its own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(leaf), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(a), 0.5f);
    gb->SetIgnoreParentGroups(true);
    // B cuts off A but still counts itself: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(leaf), 0.4f);
    // A disabled group has no say.
    gc->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(leaf), 0.5f);
    gc->SetEnabled(true);
    gb->SetIgnoreParentGroups(false);
    ga->SetAlpha(2);  // clamped
    // With A clamped to 1 the product is 1 * 0.5 * 0.8 = 0.4; an unclamped 2 would give 0.8.
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(leaf), 0.4f);
}

TEST_F(CanvasGroupTest, BlockingAndInteractableInheritUpToIgnoreParentGroups) {
    struct Case {
        bool aBlocks, aInteractable, bIgnores, cBlocks;
        bool leafBlocks, leafInteractable;
    };
    const Case cases[] = {
        {true, true, false, true, true, true},
        {false, true, false, true, false, true},
        {true, false, false, true, true, false},
        {false, false, true, true, true, true},  // B starts a fresh chain
        {true, true, true, false, false, true},
    };
    // Each row sets all four flags again, so no row depends on the one before it. B's own two
    // flags are never touched and stay at their defaults.
    for (const Case& k : cases) {
        ga->SetBlocksRaycasts(k.aBlocks);
        ga->SetInteractable(k.aInteractable);
        gb->SetIgnoreParentGroups(k.bIgnores);
        gc->SetBlocksRaycasts(k.cBlocks);
        EXPECT_EQ(CanvasGroup::BlocksRaycasts(leaf), k.leafBlocks);
        EXPECT_EQ(CanvasGroup::IsInteractable(leaf), k.leafInteractable);
    }
}

TEST_F(CanvasGroupTest, ButtonHonoursTheGroupsAboveIt) {
    MakeEventSystem();
    Image* img = MakeImage(canvas->transform(), "Play", 540, 960, 300, 120);
    // The true keeps the image where it is on screen, so taps at (540, 960) still hit it under its
    // new parent.
    img->gameObject()->transform()->SetParent(leaf->transform(), true);
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Press and release are queued together and handled in a single frame.
    auto tap = [&] {
        Input::PointerDown(0, {540, 960});
        Input::PointerUp(0, {540, 960});
        Frame();
    };
    Frame();
    tap();
    EXPECT_EQ(clicks, 1);

    ga->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    tap();
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 10; ++i) Frame();  // the tint fades over 0.1 s of real time
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(img->stateTint(), button->colors.disabledColor);

    // A group below that ignores its parents restores interaction.
    gb->SetIgnoreParentGroups(true);
    // A is still not interactable here; the click gets through only because B no longer asks it.
    tap();
    EXPECT_EQ(clicks, 2);

    // The button's own flag counts as well as the groups: either one being off stops the click.
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);
    button->onClick.RemoveAllListeners();
    tap();
    // The button works again at this point, so the count stays at 2 only because no listener is
    // left.
    EXPECT_EQ(clicks, 2);
}
