/*
 * Builds goal, score, banner and effects under one root, lets a test fill in more through
 * BeforeStart, then runs one frame so the parts start. Tests feed matches through Drop, which
 * scores them and sends the butterflies, and advance time with RunSeconds. Active then shows which
 * effects are still out. Time moves only in steps of kDt, and the random seed is fixed, so runs
 * repeat.
 */
#pragma once
// A small match screen for the scoring, goal and effect tests: the score text and bar,
// the goal, the combo banner and the effect layer, run headless through the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GoalManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/BonusInfo.h"
#include "progress/EffectManager.h"
#include "progress/ScoreEffectParam.h"
#include "progress/ScoreManager.h"
#include "progress/TileConfig.h"
#include "progress/TileScoreEffect.h"
#include "progress/TxtScoreEffect.h"

class LoopFixture : public ::testing::Test {
  public:
    static constexpr float kDt = 1.0f / 60;

  protected:
    void SetUp() override {
        // Reseeded for each test, so the random sequence does not depend on which tests ran
        // before.
        engine::Random::InitState(5);
        root = engine::GameObject::Create("Root")->transform();
        root->SetSizeDelta({1080, 1920});

        // The parts are built through Make, so each lambda sets its fields while the object is
        // still inactive.
        goal = Make<GoalManager>("Goal", [](GoalManager* g) {
            g->goalConfigsDefault.goalConfigs = {{1, 1000, 300, 300}};
        });

        score = Make<ScoreManager>("Score", [this](ScoreManager* s) {
            s->matchPoint = {10, 15, 22, 31, 42};
            s->txtScore = engine::GameObject::Create("Text", root)->AddComponent<engine::Text>();
            s->imgFill = engine::GameObject::Create("Bar", root)->AddComponent<engine::Image>();
            s->imgFill->SetType(engine::Image::Type::Filled);
        });

        bonus = Make<BonusInfo>("Banner", [this](BonusInfo* b) {
            engine::GameObject* content = engine::GameObject::Create("Content", b->transform());
            // The group sits on a child, so the banner's content can be faded or hidden apart from
            // the object that carries BonusInfo.
            b->content = content->AddComponent<engine::CanvasGroup>();
            b->txtCombo = engine::GameObject::Create("Combo", content->transform())
                              ->AddComponent<engine::Text>();
            b->txtStreak = engine::GameObject::Create("Streak", content->transform())
                               ->AddComponent<engine::Text>();
        });

        effects = Make<EffectManager>("Effects", [this](EffectManager* e) {
            engine::GameObject* target = engine::GameObject::Create("ScoreTarget", root);
            target->transform()->SetLocalPosition({0, 800, 0});
            // Effects are parented to root, which is also where Active searches for them.
            e->parentEffect = root;
            e->scorePosFinalPos = target->transform();
            // Stands in for a prefab: each call builds a new object with its label already
            // attached. It captures nothing, so the manager can keep it and call it whenever it
            // needs another.
            e->txtScoreEffect = [](engine::RectTransform* parent) {
                engine::GameObject* go = engine::GameObject::Create("ScoreText", parent);
                auto* fx = go->AddComponent<TxtScoreEffect>();
                fx->txtScoreInfo = engine::GameObject::Create("Label", go->transform())
                                       ->AddComponent<engine::Text>();
                return fx;
            };
            e->defaultButterfly = [](engine::RectTransform* parent) {
                engine::GameObject* go = engine::GameObject::Create("Butterfly", parent);
                auto* b = go->AddComponent<TileScoreEffect>();
                // Short, fixed timings keep the flights brief in tests.
                b->butterfliesEffect.duration = 0.5f;
                b->butterfliesEffect.lengthEffectFactor = 0.001f;
                return b;
            };
        });
        // Last chance to change fields before the first frame; goal, score, bonus and effects are
        // all set by now.
        BeforeStart();
        engine::Engine::Frame(kDt);  // every Start
    }
    // Runs after the parts are built and before their start step.
    virtual void BeforeStart() {}
    void TearDown() override { engine::Engine::Shutdown(); }

    // Adds T to an inactive object, lets fill set its fields, and activates it last, so code that
    // runs on activation finds them ready. The returned pointer is not owned by the caller.
    template <class T, class F>
    T* Make(const char* name, F fill) {
        engine::GameObject* go = engine::GameObject::Create(name, root);
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        fill(c);
        go->SetActive(true);
        return c;
    }

    static ScoreEffectParam Group(int count, int value = 1, engine::Vector3 pos = {0, 0, 0}) {
        return {count, value, pos};
    }

    // The butterflies a real drop sends: one per cleared tile, staggered as the board does.
    void SendButterflies(const std::vector<ScoreEffectParam>& matches, float countEffect = 0.3f) {
        TileConfig look;
        // ButterflySpawn gets this made-up look for every group, whatever the group's tile value.
        look.scoreEffectName = "butterfly_test";
        // Within a group k counts down to 0, and each later group is shifted by countEffect.
        // Groups of 3 and 2 with 0.3 give 2, 1, 0 and then 1.3, 0.3. A group with count 0 sends
        // none.
        for (size_t g = 0; g < matches.size(); ++g)
            for (int k = matches[g].count - 1; k >= 0; --k)
                if (TileScoreEffect* b = effects->ButterflySpawn(look, matches[g].pos))
                    b->PlayEffect(k + countEffect * g);
    }

    // Scores first, then sends the butterflies with the default shift between groups. No frame
    // runs in here, so nothing moves until the test advances time.
    void Drop(const std::vector<ScoreEffectParam>& matches) {
        score->CalculateScore(matches);
        SendButterflies(matches);
    }

    void RunSeconds(float s) {
        // A part frame counts as a whole one: 0.04 s runs three frames, at t = 0, 0.0167 and
        // 0.0333. Zero or less runs none.
        for (float t = 0; t < s; t += kDt) engine::Engine::Frame(kDt);
    }

    // The pooled effects of kind T that are out of their pool.
    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> all, active;
        // Passing true includes inactive objects; the loop then filters on each object's own flag,
        // so an effect under an inactive parent still counts as active.
        root->gameObject()->GetComponentsInChildren(all, true);
        for (auto* t : all)
            if (t->gameObject()->activeSelf()) active.push_back(t);
        return active;
    }
    std::vector<TxtScoreEffect*> ActiveScoreTexts() const { return Active<TxtScoreEffect>(); }

    // Set in SetUp and valid until TearDown shuts the engine down; the fixture deletes none of
    // them itself.
    engine::RectTransform* root = nullptr;
    GoalManager* goal = nullptr;
    ScoreManager* score = nullptr;
    BonusInfo* bonus = nullptr;
    EffectManager* effects = nullptr;
};
