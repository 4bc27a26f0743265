#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Object;

// The tweening library's entry points. Tweens run in the engine's tween phase (after the
// updates and routines, before the late updates); the phase hook installs itself with the
// first tween. A tween created before that phase of a frame advances by that frame's
// time at once; one created or restarted during the phase (by a callback) starts on the
// next frame. Engine::Shutdown kills every tween silently.
class Tweens {
  public:
    // A tween of any float, Vector2, Vector3 or Color property through a getter and a
    // setter; the start value is read when the delay ends.
    template <class Getter, class Setter, class T>
    static Tween To(Getter getter, Setter setter, T endValue, float duration) {
        using V = TweenValue<T>;
        float end[4] = {};
        V::Pack(endValue, end);
        return tween_detail::MakeCustom(
            V::dims, end, duration,
            [g = std::move(getter)](float* out) mutable { V::Pack(static_cast<T>(g()), out); },
            [s = std::move(setter)](const float* v) mutable { s(V::Unpack(v)); });
    }

    static engine::Sequence Sequence();

    // Kills the top-level tweens whose target is target; returns how many.
    static int Kill(Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(Object* target);
    static int Pause(Object* target);
    static int Play(Object* target);
    static bool IsTweening(Object* target);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    // Pre-allocates room for this many tweens.
    static void SetTweensCapacity(int capacity);

    // Tweens with no property of their own.
    // from -> to along the ease, handing each value to onUpdate; the last is exactly to.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls fn after delay seconds, by default on real time.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
};

// Same as Tweens::Kill, in the shortcut style.
inline int KillTweensOf(Object* target, bool complete = false) {
    return Tweens::Kill(target, complete);
}

}  // namespace engine
