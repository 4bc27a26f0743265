/*
 * Pins down when behaviours are called back as objects are created, switched, destroyed, paused
 * and carried across scene loads, and how frame hooks cope with removal. Probes append their tag
 * and callback name to one global list, which the tests compare with the expected order.
 * Activation callbacks arrive inside the call that causes them, while Start, updates and the end
 * of destroyed objects come with Engine::Frame. The fixture empties the list before each of its
 * tests and shuts the engine down afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

struct Probe : Behaviour {
    // Tests set the tag after AddComponent returns, so on an active object Awake and OnEnable are
    // already recorded under the default "p".
    std::string tag = "p";
    void Awake() override { calls.push_back(tag + ":Awake"); }
    void OnEnable() override { calls.push_back(tag + ":OnEnable"); }
    void Start() override { calls.push_back(tag + ":Start"); }
    void Update() override { calls.push_back(tag + ":Update"); }
    void LateUpdate() override { calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(tag + (p ? ":Pause" : ":Resume")); }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(Lifecycle, CallbacksRunInEngineOrderAcrossFrames) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Both calls happen inside AddComponent, before any frame has run. Start waits for the first
    // frame and is not repeated in the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Engine::Frame(0.016);
    Engine::Frame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update",
                                               "p:LateUpdate", "p:Update", "p:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // On an inactive object even Awake is held back, so the list stays empty through a whole
    // frame.
    go->AddComponent<Probe>();
    Engine::Frame(0.016);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    Engine::Frame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update",
                                               "p:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndBack) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* hidden = GameObject::Create("hidden", parent->transform());
    hidden->SetActive(false);
    child->AddComponent<Probe>()->tag = "c";
    Engine::Frame(0.016);
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // OnDisable has already run when SetActive returns, with no frame in between. The child's own
    // flag stays true, which is what lets it come back with its parent.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable"}));
    Engine::Frame(0.016);
    EXPECT_EQ(calls.size(), 1u) << "no updates while inactive";
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy()) << "a child switched off itself stays off";
    EXPECT_EQ(calls.back(), "c:OnEnable");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndWeakHandlesSeeIt) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Object::Destroy(victim);
            sawAliveAfterDestroy = victim->transform() != nullptr;  // still usable this frame
            // The victim is gone after this frame, so the raw pointer is dropped to keep a later
            // Update from touching it.
            victim = nullptr;
        }
    };
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>();
    auto* child = GameObject::Create("child", victim->transform());
    Weak<GameObject> weakVictim(victim), weakChild(child);
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    Engine::Frame(0.016);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(weakVictim);
    // Only the victim was passed to Destroy; its child goes with it.
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(calls.back(), "p:OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "p:OnDisable");
}

TEST_F(Lifecycle, PauseReachesEnabledBehavioursOnly) {
    GameObject::Create("on")->AddComponent<Probe>()->tag = "on";
    auto* off = GameObject::Create("off");
    off->AddComponent<Probe>()->tag = "off";
    // Switching it off records an OnDisable, so the list is cleared after this and not before.
    off->SetActive(false);
    calls.clear();
    // Three notices make two changes: the second repeats the paused state and must not add another
    // Pause.
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(true);  // repeated notice is ignored
    Engine::SetApplicationPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"on:Pause", "on:Resume"}));
}

struct Manager : MonoSingleton<Manager> {};

TEST_F(Lifecycle, SecondSingletonDestroysItsOwnObject) {
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    auto* secondGo = GameObject::Create("second");
    auto* second = secondGo->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, first);
    // The duplicate is recognised as soon as it is added, but its object lasts until the frame
    // runs, hence the weak handle and the Frame call below.
    EXPECT_TRUE(second->isDuplicate());
    Weak<GameObject> weakSecond(secondGo);
    Engine::Frame(0.016);
    EXPECT_FALSE(weakSecond);
    EXPECT_EQ(Manager::instance, first) << "the duplicate's destruction leaves the instance alone";
    Object::Destroy(first->gameObject());
    Engine::Frame(0.016);
    EXPECT_FALSE(Manager::IsAlive());
}

TEST_F(Lifecycle, SceneLoadReplacesScenesButKeepsSurvivors) {
    int built = 0;
    SceneManager::RegisterScene(5, "Five", [&](Scene&) {
        ++built;
        GameObject::Create("fromFive")->AddComponent<Probe>()->tag = "five";
    });
    SceneManager::LoadScene(5);
    Engine::Frame(0.016);
    ASSERT_EQ(built, 1);
    Scene* five = SceneManager::GetActiveScene();
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->name, "Five");
    auto* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    Weak<GameObject> weakKeeper(keeper);
    // The builder's object was the scene's first root, so front() is fromFive and not the keeper
    // made later.
    Weak<GameObject> weakOld(five->rootObjects().front().get());
    calls.clear();
    // Loading the index that is already active still tears the scene down and builds it again,
    // taking built from 1 to 2.
    SceneManager::LoadScene(5);
    Engine::Frame(0.016);
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(weakOld);
    EXPECT_TRUE(weakKeeper);
    // The old scene's behaviour is torn down before the new one wakes.
    auto at = [&](const std::string& c) {
        return std::find(calls.begin(), calls.end(), c) - calls.begin();
    };
    EXPECT_LT(at("five:OnDisable"), at("five:OnDestroy"));
    // Needed because a missing OnDestroy would sit at the list's size and still pass the check
    // above; this proves that it was recorded.
    EXPECT_LT(at("five:OnDestroy"), static_cast<long>(calls.size()));
    // The registered builder refers to the local counter, so it must not stay registered after the
    // test ends.
    SceneManager::ClearRegistry();
}

TEST_F(Lifecycle, AsyncLoadReportsProgressOverSeveralFrames) {
    SceneManager::RegisterScene(7, "Seven", [](Scene&) { GameObject::Create("x"); });
    auto op = SceneManager::LoadSceneAsync(7, true);
    std::vector<float> progress;
    // The limit of six frames keeps a load that never finishes from hanging the run; the assertion
    // after the loop then fails instead.
    for (int i = 0; i < 6 && !op->isDone; ++i) {
        Engine::Frame(0.016);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(SceneManager::GetSceneByBuildIndex(7), nullptr);
    SceneManager::ClearRegistry();
}
}  // namespace

namespace {
TEST(EngineHooks, AHookMayRemoveItselfOrAnotherWhileHooksRun) {
    int a = 0, b = 0;
    // Declared before the first hook because that hook captures it by reference; the real id is
    // only known once the second hook has been added.
    int idB = 0;
    int idA = Engine::AddHook(Engine::Phase::Tweens, [&] {
        ++a;
        // Runs in both of the first two frames, so the second call removes an id that is already
        // gone and must do no harm.
        Engine::RemoveHook(idB);
    });
    idB = Engine::AddHook(Engine::Phase::Tweens, [&] { ++b; });
    Engine::Frame(0.016);
    Engine::Frame(0.016);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0) << "removed before its turn in the first frame";
    Engine::RemoveHook(idA);
    Engine::Frame(0.016);
    EXPECT_EQ(a, 2);
    Engine::Shutdown();
}
}  // namespace
