/*
 * Steps tweens through time for tests, which make rectangles, start tweens on them and move the
 * clock on with Run; the teardown then shuts the engine down before the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

// Frames of a power-of-two length, so tween boundaries fall exactly on frame ends.
class TweenFixture : public ::testing::Test {
  protected:
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Run(float seconds, float dt = 0.0625f) {
        // Rounds to the nearest whole frame: 0.5 s at the default 0.0625 s gives 8 frames.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(dt);
    }
    static engine::RectTransform* NewRect(const char* name = "rect",
                                          engine::RectTransform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->transform();
    }
};
