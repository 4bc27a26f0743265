/*
 * Checks how a pool hands out elements and takes them back. An element returns when it is
 * deactivated, whether by itself, through its parent or by DesSpawn, and the idle ones are reused
 * in the order they came back. The tests watch the number of elements built, the idle count and
 * the identity of what Spawn returns, since an element queued twice would be handed to two users.
 * Destroyed elements and a destroyed pool are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "progress/SpawnPoolCustom.h"

using namespace engine;

namespace {

struct Bubble : PoolElem {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    // The base call has to stay: it is what reports the deactivation to the pool, and without it
    // the element would not come back.
    void OnDisable() override {
        ++disables;
        PoolElem::OnDisable();
    }
};

class SpawnPool : public ::testing::Test {
  protected:
    void SetUp() override {
        root = GameObject::Create("root")->transform();
        // Counting the builds lets a test tell a reused element from a new one.
        prefab = [this](RectTransform* parent) {
            ++built;
            return GameObject::Create("bubble", parent)->AddComponent<Bubble>();
        };
    }
    // The pool goes while its elements still exist, because its destruction clears their
    // callbacks.
    void TearDown() override {
        pool.reset();
        Engine::Shutdown();
    }
    RectTransform* root = nullptr;
    PrefabOf<Bubble> prefab;
    int built = 0;
    std::unique_ptr<SpawnPoolCustom<Bubble>> pool = std::make_unique<SpawnPoolCustom<Bubble>>();
};

TEST_F(SpawnPool, PreloadedElementsWaitInactiveUnderTheParent) {
    pool->Init(prefab, 3, root);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->idleCount(), 3);
    ASSERT_EQ(root->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(root->GetChild(i)->gameObject()->activeSelf());
}

// Idle elements form a queue. They finish in the order 2, 0, 3, 1, so the next two spawns return 2
// and then 0, and the number built stays at four.
TEST_F(SpawnPool, AFourthAtOnceIsCreatedAndTheFirstToFinishIsReusedFirst) {
    pool->Init(prefab, 3, root);
    std::vector<Bubble*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(pool->Spawn(root, {10.0f * i, 0, 0}, Quaternion::identity()));
    EXPECT_EQ(built, 4);
    EXPECT_EQ(pool->idleCount(), 0);
    for (Bubble* b : out) EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    // They finish in another order than they started.
    out[2]->gameObject()->SetActive(false);
    out[0]->gameObject()->SetActive(false);
    out[3]->gameObject()->SetActive(false);
    out[1]->gameObject()->SetActive(false);
    EXPECT_EQ(pool->idleCount(), 4);
    EXPECT_EQ(pool->Spawn(root, {}, Quaternion::identity()), out[2]);
    EXPECT_EQ(pool->Spawn(root, {}, Quaternion::identity()), out[0]);
    EXPECT_EQ(built, 4);
}

// Each later attempt to return an element that is already idle must leave the idle count at 1.
TEST_F(SpawnPool, DeactivationFromOutsideReturnsTheElementExactlyOnce) {
    pool->Init(prefab, 0, root);
    RectTransform* board = GameObject::Create("board", root)->transform();
    Bubble* b = pool->Spawn(board, {}, Quaternion::identity());
    board->gameObject()->SetActive(false);  // the parent goes
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_EQ(b->disables, 1);
    // Returning to the pool turned off the element's own active flag, so waking the parent does
    // not wake it.
    board->gameObject()->SetActive(true);  // the idle element stays inactive
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    // Three more ways to return it: its own deactivation, a direct DesSpawn and the parent going
    // again.
    b->gameObject()->SetActive(false);
    pool->DesSpawn(b);
    board->gameObject()->SetActive(false);
    EXPECT_EQ(pool->idleCount(), 1);

    // Spawned again, it comes back once more when deactivated by itself.
    board->gameObject()->SetActive(true);
    EXPECT_EQ(pool->Spawn(board, {}, Quaternion::identity()), b);
    EXPECT_EQ(pool->idleCount(), 0);
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_EQ(pool->Spawn(board, {}, Quaternion::identity()), b);
    // The single idle entry was used by the spawn before, so this must be another element; a
    // duplicate entry would give b a second time.
    EXPECT_EQ(pool->Spawn(board, {}, Quaternion::identity()) == b, false);
}

TEST_F(SpawnPool, ADirectDesSpawnOfAnActiveElementQueuesItOnce) {
    pool->Init(prefab, 0, root);
    Bubble* b = pool->Spawn(root, {}, Quaternion::identity());
    pool->DesSpawn(b);  // its own deactivation calls back into the pool
    EXPECT_EQ(pool->idleCount(), 1);
    EXPECT_EQ(pool->Spawn(root, {}, Quaternion::identity()), b);
    // A second entry, left by the deactivation inside DesSpawn, would return b here.
    EXPECT_NE(pool->Spawn(root, {}, Quaternion::identity()), b);
}

// The cell is shifted and turned by 30 degrees, so a pose taken as local would miss. To stand at
// 45 in the world the element needs a local turn of 15.
TEST_F(SpawnPool, SpawnPlacesTheElementInWorldSpaceUnderTheNewParent) {
    pool->Init(prefab, 1, root);
    RectTransform* cell = GameObject::Create("cell", root)->transform();
    cell->SetAnchoredPosition({100, 40});
    cell->SetLocalRotationZ(30);
    Bubble* b = pool->Spawn(cell, {250, 300, 0}, Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(b->transform()->parent(), cell);
    EXPECT_NEAR(b->transform()->position().x, 250, 1e-3f);
    EXPECT_NEAR(b->transform()->position().y, 300, 1e-3f);
    EXPECT_NEAR(b->transform()->worldRotationZ(), 45, 1e-4f);
    EXPECT_TRUE(static_cast<bool>(b->despawnAction));
}

TEST_F(SpawnPool, DestroyedElementsAreSkippedAndNeverQueued) {
    pool->Init(prefab, 2, root);
    Bubble* live = pool->Spawn(root, {}, Quaternion::identity());
    Object::Destroy(live->gameObject());  // an element going with its scene
    // The second child is the element still waiting in the pool, so one active and one idle
    // element are destroyed.
    Object::Destroy(root->GetChild(1)->gameObject());
    // Destruction is carried out during the frame, so the pool is examined only afterwards.
    Engine::Frame(0.016);
    EXPECT_EQ(pool->idleCount(), 0);
    Bubble* fresh = pool->Spawn(root, {}, Quaternion::identity());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());
}

TEST_F(SpawnPool, ElementsOutlivingTheirPoolNoLongerCallIt) {
    pool->Init(prefab, 0, root);
    Bubble* b = pool->Spawn(root, {}, Quaternion::identity());
    pool.reset();
    EXPECT_FALSE(static_cast<bool>(b->despawnAction));
    b->gameObject()->SetActive(false);  // would reach a freed pool
    // The element still receives its own OnDisable; only the callback to the pool is gone.
    EXPECT_EQ(b->disables, 1);
}

}  // namespace
