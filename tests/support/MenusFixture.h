#pragma once
// The real match scene for the menus: a fake forced-ad door, the store review flow the
// test answers, the addresses the game opens, and taps through the real pointer path.
#include <memory>
#include <string>
#include <vector>

#include "ScriptedStoreReview.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"
#include "support/MatchEndFixture.h"
#include "ui/ForcedAd.h"
#include "ui/GameLinks.h"

class MenusTest : public MatchEndTest {
  protected:
    void SetUp() override {
        review = std::make_shared<ScriptedStoreReview>();
        StoreReviewServices::Install(review);
        engine::Application::SetOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        MatchEndTest::SetUp();
    }
    void TearDown() override {
        ForcedAd::isDue = nullptr;
        ForcedAd::show = nullptr;
        StoreReviewServices::Install(nullptr);
        engine::Application::SetOpenURLHandler(nullptr);
        engine::Input::Reset();
        MatchEndTest::TearDown();
    }

    // A forced ad is due; each request is noted and its callback kept until AdEnds().
    void AdDue(bool due = true) {
        ForcedAd::isDue = [due](bool) { return due; };
        ForcedAd::show = [this](const std::string& reason, std::function<void()> cb) {
            adReasons.push_back(reason);
            adCallback = std::move(cb);
        };
    }
    void AdEnds() {
        auto cb = std::move(adCallback);
        adCallback = nullptr;
        if (cb) cb();
    }

    // The object's centre in window pixels.
    static engine::Vector2 At(engine::GameObject* go) {
        engine::Vector3 w = go->transform()->position();
        return engine::CanvasUnits::ToWindowPixels(engine::CanvasUnits::FromWorld({w.x, w.y}));
    }
    // Presses and releases a finger on the object, a frame for each.
    static void Tap(engine::GameObject* go) {
        engine::Vector2 p = At(go);
        engine::Input::PointerDown(0, p);
        engine::Engine::Frame(kDt);
        engine::Input::PointerUp(0, p);
        engine::Engine::Frame(kDt);
    }
    // An object of the match screen by its name, wherever the layout put it.
    static engine::GameObject* Named(const std::string& name) {
        engine::RectTransform* canvas = PopupManager::instance->transform()->parent();
        std::vector<engine::RectTransform*> all;
        canvas->gameObject()->GetComponentsInChildren<engine::RectTransform>(all, true);
        for (engine::RectTransform* t : all)
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // Presses a button the way a tap does: only when it would react.
    static bool Press(engine::Button* b) {
        if (!b || !b->IsInteractable()) return false;
        b->onClick.Invoke();
        return true;
    }
    using MatchEndTest::Press;
    static engine::GameObject* Child(PopupBase* pu, const std::string& name) {
        std::vector<engine::Button*> buttons;
        pu->gameObject()->GetComponentsInChildren<engine::Button>(buttons, true);
        for (engine::Button* b : buttons)
            if (b->gameObject()->name == name) return b->gameObject();
        return nullptr;
    }

    std::shared_ptr<ScriptedStoreReview> review;
    std::vector<std::string> opened;
    std::vector<std::string> adReasons;
    std::function<void()> adCallback;
};
