#pragma once

namespace engine {

// The standard eases of the tweening library. Back eases take an overshoot (1.70158 by
// default, about 10 %).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

enum class LoopType { Restart, Yoyo };

namespace EaseMath {
constexpr float kDefaultOvershoot = 1.70158f;
// f(t) for t in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1, so a tween
// lands on its end value without rounding drift.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
}  // namespace EaseMath

}  // namespace engine
