#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "content/TutorialOverlayBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "support/FakeTutorialMatch.h"
#include "tutorial/TutorialInGame.h"

// The tutorial's authored overlay on a 1080 x 1920 window (one canvas unit a pixel), with a
// recorded fake of the match around it. Frames run at 60 per second of game and real time.
class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Input::Reset();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        canvas = root->transform();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        matchRoot = engine::GameObject::Create("Match", canvas);
        matchRoot->transform()->StretchToParent();
        matchRoot->SetActive(false);
        auto f = std::make_unique<FakeTutorialMatch>(matchRoot->transform());
        fake = f.get();
        tut = TutorialOverlayBuilder::Build(matchRoot->transform(), canvas);
        tut->match = std::move(f);
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
    }
    // The match scene wakes on `level` with `stored` as the profile's tutorial step.
    void Wake(int level, int stored) {
        fake->level = level;
        fake->stored = stored;
        matchRoot->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1 / 60.0);
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs until `done` holds, at most `seconds`; false if it never did.
    template <class F>
    bool RunUntil(F done, double seconds = 20) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1 / 60.0);
        }
        return done();
    }
    bool AtStep(int step) const { return tut->curStep == step; }
    // A tap through the pointer path at a window point (y down).
    void Tap(engine::Vector2 at) {
        engine::Input::PointerDown(0, at);
        Frames(1);
        engine::Input::PointerUp(0, at);
        Frames(1);
    }
    // Taps the continue button once it takes taps, and runs a frame.
    bool TapContinueWhenReady() {
        if (!RunUntil([&] { return tut->IsButtonInteractable(); })) return false;
        Tap({540, 960});
        return true;
    }
    int LayerOf(engine::GameObject* go) const {
        engine::Canvas* c = go->GetComponent<engine::Canvas>();
        return c && c->overrideSorting() ? c->sortingOrder() : -1;
    }

    engine::RectTransform* canvas = nullptr;
    engine::GameObject* matchRoot = nullptr;
    FakeTutorialMatch* fake = nullptr;
    TutorialInGame* tut = nullptr;
};
