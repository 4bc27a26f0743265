/*
 * Checks the rectangle arithmetic against values worked out by hand, then world and local
 * conversion, then sibling order and reparenting. Objects are created in the engine without a
 * frame being run, so the results must be right as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class RectTransformTest : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(RectTransformTest, AnchorsPivotsAndSizeFollowTheLayoutRules) {
    auto* root = GameObject::Create("root")->transform();
    // With its pivot at the lower left corner and placed at the origin, root spans 0 to 1000
    // across and 0 to 2000 up.
    root->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                    {1000, 2000});  // world = its own space
    auto* child = GameObject::Create("child", root)->transform();
    // Stretched horizontally with 100-unit insets, 300 high, top-anchored.
    child->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-200, 300});
    // Width is the anchor span plus the size offset, 1000 - 200 = 800. The vertical anchors
    // coincide, so the height is just 300.
    EXPECT_EQ(child->size(), (Vector2{800, 300}));
    Rect r = child->rect();
    // Measured from the pivot: x is -0.5 * 800 = -400 and y is -1 * 300 = -300.
    EXPECT_EQ(r, (Rect{-400, -300, 800, 300}));
    Vector3 pivotWorld = child->position();
    // The pivot lies halfway between the side anchors, at 500, and 50 below the top, 2000 - 50 =
    // 1950. The lower left corner is then 500 - 400 = 100 and 1950 - 300 = 1650.
    EXPECT_NEAR(pivotWorld.x, 500, 1e-4);
    EXPECT_NEAR(pivotWorld.y, 1950, 1e-4);
    Vector3 bottomLeft = child->TransformPoint({r.x, r.y});
    EXPECT_NEAR(bottomLeft.x, 100, 1e-4);
    EXPECT_NEAR(bottomLeft.y, 1650, 1e-4);
}

TEST_F(RectTransformTest, WorldPointsHonourScaleRotationAndRoundTrip) {
    auto* parent = GameObject::Create("p")->transform();
    parent->SetAnchoredPosition({100, 100});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotationZ(90);
    auto* child = GameObject::Create("c", parent)->transform();
    child->SetAnchoredPosition({10, 0});
    Vector3 w = child->position();
    EXPECT_NEAR(w.x, 100, 1e-4);  // (10, 0) scaled by 2 and turned 90 degrees counter-clockwise
    EXPECT_NEAR(w.y, 120, 1e-4);
    Vector3 back = parent->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-3);
    EXPECT_NEAR(child->position().y, 0, 1e-3);
    // Moving the parent moves the cached child matrix too.
    parent->SetAnchoredPosition({0, 0});
    // The child keeps its local offset, so it shifts with the parent by -100 from where it was
    // placed at 0.
    EXPECT_NEAR(child->position().x, -100, 1e-3);
}

TEST_F(RectTransformTest, SiblingOrderAndReparenting) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    // The order goes from a, b, c to b, c, a, and moving c to index 0 then gives c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(p->Find("b"), b);

    auto* other = GameObject::Create("other")->transform();
    other->SetAnchoredPosition({50, 0});
    other->gameObject()->SetActive(false);
    b->SetAnchoredPosition({5, 5});
    Vector3 before = b->position();
    // Passing true keeps the world position, so b stays where it was although its new parent sits
    // at another place.
    b->SetParent(other, true);
    EXPECT_EQ(b->parent(), other);
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_FALSE(b->gameObject()->activeInHierarchy()) << "joins its new parent's activity";
    EXPECT_NEAR(b->position().x, before.x, 1e-4);
    EXPECT_EQ(b->gameObject()->path(), "other/b");
    p->SetParent(a);  // a is p's own child: refused, no cycle
    EXPECT_EQ(p->parent(), nullptr);
}
}  // namespace
