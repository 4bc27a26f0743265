/*
 * Verifies that switching a subtree off and on makes no heap allocation once warmed up, even when
 * OnDisable changes the activity of another object in the middle of the walk.
 */
#include <gtest/gtest.h>

#include "HeapCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Re-activating itself from OnDisable is what a pooled element's despawn does.
struct Nested : Behaviour {
    GameObject* other = nullptr;
    void OnDisable() override {
        if (other) other->SetActive(!other->activeSelf());
    }
};

TEST(ActivationAlloc, TogglingAWarmSubtreeAllocatesNothing) {
    auto* root = GameObject::Create("root");
    auto* side = GameObject::Create("side");
    side->AddComponent<Nested>();
    // All twenty leaves flip the same side object. Twenty flips are an even number, so side is
    // active again after each deactivation of root and every round starts from the same state. The
    // component on side has no other, which ends the nesting there.
    for (int i = 0; i < 20; ++i)
        GameObject::Create("leaf", root->transform())->AddComponent<Nested>()->other = side;
    Engine::Frame(0.016);
    for (int i = 0; i < 3; ++i) {  // warm-up grows the scratch lists once
        root->SetActive(false);
        root->SetActive(true);
    }
    HeapCounter::Start();
    for (int i = 0; i < 100; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    EXPECT_EQ(HeapCounter::Stop().allocations, 0);
    EXPECT_TRUE(root->transform()->GetChild(19)->gameObject()->activeInHierarchy());
    Engine::Shutdown();
}
}  // namespace
