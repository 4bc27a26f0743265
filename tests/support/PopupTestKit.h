/*
 * Sets up a lone PopupManager on a 1080 by 1920 object, so popup rules can be tested without a
 * scene. A test adds config rows with Row, lets time pass with Run and reads what is open through
 * OpenKinds, while log lines collect in logs from SetUp until TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/PopupManager.h"

// A popup layer with nothing else around it, for the framework's own behaviour.
class PopupLayerTest : public ::testing::Test {
  protected:
    PopupManager* mgr = nullptr;
    std::vector<std::string> logs;

    void SetUp() override {
        engine::Debug::SetSink(
            [this](engine::LogType, const std::string& m) { logs.push_back(m); });
        auto* go = engine::GameObject::Create("PopupLayer");
        go->transform()->SetSizeDelta({1080, 1920});
        mgr = go->AddComponent<PopupManager>();
        mgr->parentContent = go->transform();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        // Cleared after Shutdown, so lines logged while objects are destroyed are still caught;
        // the sink captures this and must not outlive the fixture.
        engine::Debug::SetSink(nullptr);
    }
    void Row(PUType type, engine::PrefabOf<PopupBase> prefab, int order) {
        mgr->puConfigs.configs.push_back({type, std::move(prefab), order});
    }
    // Runs frames of dt real seconds until `seconds` have passed.
    static void Run(double seconds, double dt = 1.0 / 60) {
        // The 1e-9 slack absorbs rounding in the summed t: Run(0.5) at 1/60 gives 30 frames even
        // if the sum ends just under 0.5.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine::Engine::Frame(dt);
    }
    std::vector<PUType> OpenKinds() const {
        std::vector<PUType> out;
        for (auto* pu : mgr->activePUs) out.push_back(pu->id);
        return out;
    }
};
