/*
 * Feeds pointer input to a button, steps frames, and follows its selection state through to the
 * tint, the press scale and the click event. Input takes effect on the next Frame, so each check
 * comes after one. The later part covers touch and a listener that removes itself while being
 * called.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

class ButtonTest : public TouchTest {};

TEST_F(ButtonTest, StateTintsTheGraphicAndPressShrinks) {
    auto* go = GameObject::Create("Play", canvas->transform());
    go->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 960}, {300, 120});
    auto* button = go->AddComponent<Button>();  // before its graphic
    auto* img = go->AddComponent<Image>();
    button->pressScale = 0.9f;
    // With no fade the tint arrives in the same frame as the state, so it can be compared exactly
    // after one Frame.
    button->colors.fadeDuration = 0;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    // The button finds the image even though it was added after the button.
    EXPECT_EQ(button->targetGraphic(), img);
    EXPECT_EQ(img->stateTint(), button->colors.normalColor);

    Input::PointerMove(Input::kMousePointerId, {540, 960});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(img->stateTint(), button->colors.highlightedColor);

    Input::PointerDown(Input::kMousePointerId, {540, 960});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->stateTint(), button->colors.pressedColor);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.9f);
    EXPECT_EQ(img->color(), Color::white()) << "the state never touches the graphic's own colour";

    Input::PointerUp(Input::kMousePointerId, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);

    // A touch leaves nothing highlighted once it lifts.
    Input::PointerMove(Input::kMousePointerId, {10, 10});
    Input::PointerDown(0, {540, 960});
    Input::PointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);

    // A listener that removes itself while the click is being handed out.
    int once = 0, id = 0;
    // The lambda captures id by reference because its value is only known once AddListener has
    // returned.
    id = button->onClick.AddListener([&] {
        ++once;
        button->onClick.RemoveListener(id);
    });
    for (int i = 0; i < 2; ++i) {
        Input::PointerDown(0, {540, 960});
        Input::PointerUp(0, {540, 960});
        Frame();
    }
    EXPECT_EQ(once, 1);
    // Two clicks from before plus two from the loop: removing one listener during the call must
    // not make the other miss its turn.
    EXPECT_EQ(clicks, 4);
}
