#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Internals: how the shortcuts build their records.
namespace tween_detail {

// A tween of a property of target, read and written through plain functions that act
// on target (no allocation). A null target gives an inactive handle.
Tween MakeProperty(Object* target, int dims, const float* end, float duration, ReadFn read,
                   WriteFn write, StartupFn onStartup = nullptr);
// A punch around the property's start value.
Tween MakePunch(Object* target, int dims, const float* punch, float duration, int vibrato,
                float elasticity, ReadFn read, WriteFn write);
// A tween through closures (the generic To and the value tweens).
Tween MakeCustom(int dims, const float* end, float duration, std::function<void(float*)> read,
                 std::function<void(const float*)> write);
// A tween from given start values; the property is only written.
Tween MakeFromTo(int dims, const float* from, const float* to, float duration,
                 std::function<void(const float*)> write);

}  // namespace tween_detail

}  // namespace engine
