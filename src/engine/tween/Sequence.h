#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// The library's own sequence: one timeline that drives nested tweens and callbacks.
//   Append puts a tween at the sequence's current end, Join starts it with the item added
//   last, Insert at an absolute time; a nested tween's delay shifts it along the timeline
//   and an endless nested loop plays once. The sequence lasts until its latest end.
// Items can be added until the sequence starts playing (its first update).
class Sequence : public Tween {
  public:
    Sequence() = default;
    Sequence Append(Tween t);
    Sequence Join(Tween t);
    Sequence Insert(float atTime, Tween t);
    Sequence AppendInterval(float seconds);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atTime, std::function<void()> fn);

    // The setters again, keeping the Sequence type so a chain can go on appending.
    Sequence SetEase(Ease e, float overshoot = EaseMath::kDefaultOvershoot) {
        return Keep(Tween::SetEase(e, overshoot));
    }
    Sequence SetEase(const AnimationCurve& c) { return Keep(Tween::SetEase(c)); }
    Sequence SetDelay(float s) { return Keep(Tween::SetDelay(s)); }
    Sequence SetLoops(int n, LoopType t = LoopType::Restart) { return Keep(Tween::SetLoops(n, t)); }
    Sequence SetUpdate(bool unscaled) { return Keep(Tween::SetUpdate(unscaled)); }
    Sequence SetTarget(Object* o) { return Keep(Tween::SetTarget(o)); }
    Sequence SetLink(Object* o) { return Keep(Tween::SetLink(o)); }
    Sequence SetAutoKill(bool v) { return Keep(Tween::SetAutoKill(v)); }
    Sequence OnStart(std::function<void()> f) { return Keep(Tween::OnStart(std::move(f))); }
    Sequence OnUpdate(std::function<void()> f) { return Keep(Tween::OnUpdate(std::move(f))); }
    Sequence OnStepComplete(std::function<void()> f) {
        return Keep(Tween::OnStepComplete(std::move(f)));
    }
    Sequence OnComplete(std::function<void()> f) { return Keep(Tween::OnComplete(std::move(f))); }
    Sequence OnKill(std::function<void()> f) { return Keep(Tween::OnKill(std::move(f))); }

  private:
    friend class Tweens;
    explicit Sequence(Tween t) : Tween(t) {}
    bool Place(float at, Tween t);
    Sequence Keep(Tween) const { return *this; }
};

}  // namespace engine
