/*
 * Checks how the notch fitters turn the screen's safe area into panel anchors, which are fractions
 * of the screen size. A test sets the screen, hangs a panel on a fitter, then drives a frame or a
 * size change and compares the anchors. The fixture also collects the rectangles passed to the
 * fitter's callback, so a test can count the fits. Screen is static state, so it is set before and
 * put back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "startup/ScaleCanvasNotch.h"
#include "startup/ScaleCanvasNotchPortrait.h"

using namespace engine;

namespace {
class SafeArea : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::width = 1000;
        Screen::height = 2000;
        Screen::ResetSafeArea();
    }
    void TearDown() override {
        Engine::Shutdown();
        Screen::ResetSafeArea();
        Screen::width = 1080;
        Screen::height = 1920;
    }
    RectTransform* Panel() { return GameObject::Create("Panel")->transform(); }
    template <class T>
    T* Fitter(RectTransform* panel) {
        auto* f = GameObject::Create("Notch")->AddComponent<T>();
        f->parentPanel.push_back(panel);
        // Capturing the fixture works because TearDown shuts the engine down, and the fitter with
        // it, before the fixture goes away.
        f->OnChangedNotchRect = [this](Rect r) { notices.push_back(r); };
        return f;
    }
    static void ExpectAnchors(RectTransform* p, Vector2 min, Vector2 max) {
        EXPECT_FLOAT_EQ(p->anchorMin().x, min.x);
        EXPECT_FLOAT_EQ(p->anchorMin().y, min.y);
        EXPECT_FLOAT_EQ(p->anchorMax().x, max.x);
        EXPECT_FLOAT_EQ(p->anchorMax().y, max.y);
    }
    std::vector<Rect> notices;
};
}  // namespace

TEST_F(SafeArea, TheFirstFrameFitsThePanelsEvenWithoutInsets) {
    RectTransform* panel = Panel();
    // Anchors other than the full stretch, so the check below proves that the first frame wrote
    // them.
    panel->SetAnchorMin({0.3f, 0.3f});
    panel->SetAnchorMax({0.6f, 0.6f});
    Fitter<ScaleCanvasNotchPortrait>(panel);
    Engine::Frame(1.0 / 60);
    ExpectAnchors(panel, {0, 0}, {1, 1});
    ASSERT_EQ(notices.size(), 1u);
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(notices.size(), 1u) << "an unchanged area is left alone";
}

TEST_F(SafeArea, PortraitKeepsTopAndBottomInsetsAndTheFullWidth) {
    RectTransform* panel = Panel();
    auto* f = Fitter<ScaleCanvasNotchPortrait>(panel);
    Screen::SetSafeArea({40, 100, 920, 1800});  // notch above, home bar below, round corners
    Engine::Frame(1.0 / 60);
    // The bottom is 100 / 2000 = 0.05 and the top (100 + 1800) / 2000 = 0.95; the side insets of
    // 40 are dropped.
    ExpectAnchors(panel, {0, 0.05f}, {1, 0.95f});
    EXPECT_FLOAT_EQ(f->lastSafeArea.y, 100);
    EXPECT_FLOAT_EQ(f->lastSafeArea.width, 1000);

    Screen::SetSafeArea({40, 0, 920, 1900});  // turned: the inset moves
    Engine::Frame(1.0 / 60);
    ExpectAnchors(panel, {0, 0}, {1, 0.95f});
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(SafeArea, LandscapeNotchKeepsSideInsetsAndTheFullHeight) {
    Screen::width = 2000;
    Screen::height = 1000;
    RectTransform* panel = Panel();
    Fitter<ScaleCanvasNotch>(panel);
    Screen::SetSafeArea({100, 30, 1800, 940});
    Engine::Frame(1.0 / 60);
    // Here the sides count: 100 / 2000 = 0.05 and 1900 / 2000 = 0.95, while the 30 above and below
    // are dropped.
    ExpectAnchors(panel, {0.05f, 0}, {0.95f, 1});
    EXPECT_TRUE(ScaleCanvasNotch::IsAlive());
}

TEST_F(SafeArea, AResizeRefitsThePanelsAtOnce) {
    RectTransform* panel = Panel();
    Fitter<ScaleCanvasNotchPortrait>(panel);
    Screen::SetSafeArea({0, 100, 1000, 1800});
    Engine::Frame(1.0 / 60);
    ExpectAnchors(panel, {0, 0.05f}, {1, 0.95f});
    // Turned to landscape: the platform reports the new area with the new size.
    Screen::SetSafeArea({0, 100, 2000, 800});
    // SetSize refits within the call, so the new area has to be in place before it. The anchors
    // become 100 / 1000 and 900 / 1000.
    Screen::SetSize(2000, 1000);
    ExpectAnchors(panel, {0, 0.1f}, {1, 0.9f});
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FLOAT_EQ(notices.back().width, 2000);
}

TEST_F(SafeArea, APanelThatIsGoneIsSkipped) {
    RectTransform* kept = Panel();
    RectTransform* gone = Panel();
    auto* f = Fitter<ScaleCanvasNotchPortrait>(kept);
    f->parentPanel.push_back(gone);
    Object::Destroy(gone->gameObject());
    Engine::Frame(1.0 / 60);  // the destroy lands at the end of this frame
    // A changed area forces another fit after the second panel is destroyed; the kept one must
    // still reach 200 / 2000 and 1800 / 2000.
    Screen::SetSafeArea({0, 200, 1000, 1600});
    Engine::Frame(1.0 / 60);
    ExpectAnchors(kept, {0, 0.1f}, {1, 0.9f});
}
