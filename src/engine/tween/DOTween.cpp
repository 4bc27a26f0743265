/*
 * Applies one control to many tweens at once and makes those that animate no object: an empty
 * sequence, a float passed to a callback and a plain timer. Bulk calls share one walk over the
 * manager's top-level tweens, which wraps each matching core in a handle and calls the ordinary
 * Tween method on it. Their result counts the tweens matched, whether or not the call changed
 * them.
 */
#include "engine/tween/DOTween.h"

#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlayback.h"

using tween_detail::Core;
using tween_detail::Kind;
using tween_detail::TweenManager;

namespace {

// Runs f on a handle of every top-level tween matching target (all when null).
template <class F>
int ForTarget(Object* target, bool all, F&& f) {
    int count = 0;
    TweenManager::ForEachTopLevel([&](Core* c) {
        // Only the pointer values are compared, so the target is not dereferenced here.
        if (!all && c->targetRaw != target) return;
        ++count;
        f(TweenAccess::Wrap(c));
    });
    return count;
}

}  // namespace

::Sequence DOTween::Sequence() {
    Core* c = TweenManager::Create(Kind::Sequence);
    return ::Sequence(TweenAccess::Wrap(c));
}

int DOTween::Kill(Object* target, bool complete) {
    // Without this check, null would match the tweens whose raw target is null.
    if (!target) return 0;
    return ForTarget(target, false, [&](Tween t) { t.Kill(complete); });
}

int DOTween::KillAll(bool complete) {
    return ForTarget(nullptr, true, [&](Tween t) { t.Kill(complete); });
}

int DOTween::Complete(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Complete(); });
}

int DOTween::Pause(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Pause(); });
}

int DOTween::Play(Object* target) {
    if (!target) return 0;
    return ForTarget(target, false, [](Tween t) { t.Play(); });
}

bool DOTween::IsTweening(Object* target) {
    bool any = false;
    if (target) ForTarget(target, false, [&](Tween t) { any = any || t.IsPlaying(); });
    return any;
}

int DOTween::TotalActiveTweens() {
    return TweenManager::ActiveCount();
}

int DOTween::TotalPlayingTweens() {
    int n = 0;
    ForTarget(nullptr, true, [&](Tween t) { n += t.IsPlaying() ? 1 : 0; });
    return n;
}

void DOTween::SetTweensCapacity(int capacity) {
    TweenManager::Reserve(capacity);
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Tween t = tween_detail::MakeFromTo(1, &from, &to, duration, nullptr);
    TweenAccess::Get(t)->floatWrite = std::move(onUpdate);
    return t;
}

// The wait is stored as the duration, not as the delay, so Duration() reports it; a negative wait
// becomes 0. Calling OnStepComplete on the returned tween would replace fn.
Tween DOVirtual::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    Core* c = TweenManager::Create(Kind::Timer);
    c->duration = delay > 0 ? delay : 0;
    c->ease = Ease::Linear;
    c->unscaled = ignoreTimeScale;
    c->onStepComplete = std::move(fn);  // OnComplete stays free for the caller
    return TweenAccess::Wrap(c);
}
