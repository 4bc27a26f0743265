/*
 * Checks which graphic a touch lands on when several lie under the same point. The tests build
 * overlapping images on the fixture's canvas, ask HitAt for the name of what the event system's
 * raycast finds, and compare it with the expected name. State carries forward from one expectation
 * to the next within a test, so the order of the statements matters. Sibling order, canvas groups,
 * sorting order across canvases, masks and transforms each get their turn.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiTestSupport.h"

using namespace engine;

using namespace uitest;

class RaycastTest : public TouchTest {
  protected:
    // Name of what lies under a window pixel (top-left origin), or "".
    std::string HitAt(float x, float y) {
        RaycastResult r;
        // Raycast takes y counted upwards from the bottom, hence the flip. A miss gives the empty
        // name, so r.gameObject is read after a hit only.
        if (!events->Raycast({x, float(Screen::height) - y}, r)) return "";
        return r.gameObject->name;
    }
};

TEST_F(RaycastTest, TopmostTargetWinsAndOnlyTargetsCount) {
    // The numbers are centre and size: A spans x 400 to 600 and B 450 to 650, so 500 lies in both
    // and 420 in A alone.
    Image* a = MakeImage(canvas->transform(), "A", 500, 500, 200, 200);
    Image* b = MakeImage(canvas->transform(), "B", 550, 500, 200, 200);
    EXPECT_EQ(HitAt(500, 500), "B");
    EXPECT_EQ(HitAt(420, 500), "A");
    EXPECT_EQ(HitAt(100, 100), "Background");

    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(HitAt(500, 500), "A");
    b->transform()->SetAsLastSibling();

    // Each way of taking B out of play is undone before the next, so A's win at 500 is owed to
    // that one way.
    b->SetRaycastTarget(false);
    EXPECT_EQ(HitAt(500, 500), "A");
    b->SetRaycastTarget(true);
    b->SetEnabled(false);
    EXPECT_EQ(HitAt(500, 500), "A");
    b->SetEnabled(true);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt(500, 500), "A");
    b->gameObject()->SetActive(true);

    // An invisible image still catches touches.
    b->SetColor(Color::clear());
    EXPECT_EQ(HitAt(500, 500), "B");
    (void)a;
}

TEST_F(RaycastTest, CanvasGroupsLetRaycastsThroughButInteractableDoesNot) {
    MakeImage(canvas->transform(), "Under", 540, 960, 400, 400);
    auto* panel = GameObject::Create("Panel", canvas->transform());
    panel->transform()->StretchToParent();
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeImage(panel->transform(), "Over", 540, 960, 400, 400);
    EXPECT_EQ(HitAt(540, 960), "Over");

    group->SetInteractable(false);
    EXPECT_EQ(HitAt(540, 960), "Over");
    group->SetAlpha(0);
    EXPECT_EQ(HitAt(540, 960), "Over");
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(540, 960), "Under");

    // A group below that ignores its parents takes raycasts again.
    auto* inner = GameObject::Create("Inner", panel->transform());
    inner->transform()->StretchToParent();
    inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    MakeImage(inner->transform(), "Popup", 540, 960, 100, 100);
    EXPECT_EQ(HitAt(540, 960), "Popup");
    // 140 below the centre is outside Popup, which reaches 50, but inside Over and Under, which
    // reach 200. Over still lets the touch through, although its sibling Inner has opted out of
    // the panel's group.
    EXPECT_EQ(HitAt(540, 1100), "Under");
}

TEST_F(RaycastTest, SortingOrderDecidesAcrossCanvases) {
    // Early in the hierarchy, but sorted above everything of order 0.
    auto* holder = GameObject::Create("Holder", canvas->transform());
    holder->transform()->StretchToParent();
    holder->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    auto* nestedGo = GameObject::Create("Nested", holder->transform());
    nestedGo->transform()->StretchToParent();
    auto* nested = nestedGo->AddComponent<Canvas>();
    MakeImage(nestedGo->transform(), "NestedImage", 540, 960, 200, 200);
    MakeImage(canvas->transform(), "Later", 540, 960, 300, 300);
    EXPECT_EQ(HitAt(540, 960), "Later")
        << "without override sorting a nested canvas draws in place";

    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    // The group above does not stop it: blocking starts afresh at an override-sorted canvas.
    EXPECT_EQ(HitAt(540, 960), "NestedImage");

    Canvas* top = MakeCanvas("Top");
    top->SetSortingOrder(10);
    MakeImage(top->transform(), "TopImage", 540, 960, 50, 50);
    EXPECT_EQ(HitAt(540, 960), "TopImage");
    // 90 below the centre misses TopImage, which reaches 25, and still meets NestedImage, which
    // reaches 100.
    EXPECT_EQ(HitAt(540, 1050), "NestedImage");

    Canvas* below = MakeCanvas("Below");
    below->SetSortingOrder(-1);
    MakeImage(below->transform(), "BelowImage", 50, 50, 100, 100);
    // Order -1 puts BelowImage behind the main canvas, whose Background covers this corner.
    EXPECT_EQ(HitAt(50, 50), "Background");

    nested->SetSortingOrder(20);
    EXPECT_EQ(HitAt(540, 960), "NestedImage");

    // A canvas with no raycaster is seen but not hit.
    Canvas* deaf = MakeCanvas("Deaf");
    deaf->SetSortingOrder(30);
    // Order 30 puts DeafImage in front, yet the touch passes on to the canvas of order 20 instead
    // of stopping there.
    deaf->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    MakeImage(deaf->transform(), "DeafImage", 540, 960, 400, 400);
    EXPECT_EQ(HitAt(540, 960), "NestedImage");
}

TEST_F(RaycastTest, MasksClipAndTransformsAreHonoured) {
    auto* view = MakeImage(canvas->transform(), "View", 540, 500, 400, 200);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* content = GameObject::Create("Content", view->transform());
    // Anchored at the view's bottom-left corner and moved by half the view's size, so Content
    // covers the view exactly.
    content->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {400, 200});
    // A row that hangs out of the view's bottom edge.
    auto* row = GameObject::Create("Row", content->transform());
    // Centred on the view's bottom edge at window y 600, the row spans 550 to 650: 580 is inside
    // the mask, while 620 is on the row but cut off.
    row->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {400, 100});
    row->AddComponent<Image>();
    EXPECT_EQ(HitAt(540, 580), "Row");
    EXPECT_EQ(HitAt(540, 620), "Background") << "the part outside the mask is not there";

    // A bar 400 x 20 turned upright, then doubled in height.
    Image* bar = MakeImage(canvas->transform(), "Bar", 540, 1400, 400, 20);
    bar->transform()->SetLocalRotationZ(90);
    EXPECT_EQ(HitAt(540, 1250), "Bar");
    // Unturned, the bar would span x 340 to 740 and catch this point, so the miss shows that the
    // rotation counts.
    EXPECT_EQ(HitAt(700, 1400), "Background");
    // Scale works along the bar's own x axis, which now runs up the screen: its reach from 1400
    // grows from 200 to 400, taking in 1050.
    bar->transform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(HitAt(540, 1050), "Bar");
    bar->transform()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitAt(540, 1400), "Background") << "a graphic scaled to nothing is not hit";
}
