/*
 * Creates tweens that have no property of their own and applies bulk operations to live ones. The
 * bulk calls go through ForTarget, which wraps each matching top-level record from TweenManager in
 * a Tween handle, runs the operation on it and counts it.
 */
#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

using tween_detail::Core;
using tween_detail::Kind;
using tween_detail::TweenManager;

namespace {

// Runs f on a handle of every top-level tween matching target (all when null).
template <class F>
int ForTarget(Object* target, bool all, F&& f) {
    // Counts matches, not effects: a tween that was already paused still adds one to what Pause
    // returns.
    int count = 0;
    TweenManager::ForEachTopLevel([&](Core* c) {
        if (!all && c->targetRaw != target) return;
        ++count;
        f(TweenAccess::Wrap(c));
    });
    return count;
}

}  // namespace

engine::Sequence Tweens::Sequence() {
    Core* c = TweenManager::Create(Kind::Sequence);
    return engine::Sequence(TweenAccess::Wrap(c));
}

int Tweens::Kill(Object* target, bool complete) {
    // A null target would otherwise match the tweens whose targetRaw is null. KillAll is the way
    // to reach everything.
    if (!target) return 0;
    return ForTarget(target, false, [&](Tween t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    return ForTarget(nullptr, true, [&](Tween t) { t.Kill(complete); });
}

int Tweens::Complete(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Complete(); });
}

int Tweens::Pause(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Pause(); });
}

int Tweens::Play(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Play(); });
}

bool Tweens::IsTweening(Object* target) {
    bool any = false;
    // Once one playing tween is found the walk still goes on, but IsPlaying is no longer asked.
    if (target) ForTarget(target, false, [&](Tween t) { any = any || t.IsPlaying(); });
    return any;
}

int Tweens::TotalActiveTweens() {
    return TweenManager::ActiveCount();
}

int Tweens::TotalPlayingTweens() {
    int n = 0;
    ForTarget(nullptr, true, [&](Tween t) { n += t.IsPlaying() ? 1 : 0; });
    return n;
}

void Tweens::SetTweensCapacity(int capacity) {
    TweenManager::Reserve(capacity);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // One dimension, so the addresses of the two floats serve as one-element arrays.
    Tween t = tween_detail::MakeFromTo(1, &from, &to, duration, nullptr);
    TweenAccess::Get(t)->floatWrite = std::move(onUpdate);
    return t;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    Core* c = TweenManager::Create(Kind::Timer);
    // A negative or NaN delay fails the comparison and becomes 0.
    c->duration = delay > 0 ? delay : 0;
    c->ease = Ease::Linear;
    c->unscaled = ignoreTimeScale;
    c->onStepComplete = std::move(fn);  // OnComplete stays free for the caller
    return TweenAccess::Wrap(c);
}

}  // namespace engine
