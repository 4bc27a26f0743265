#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace tween_detail {
struct Core;
}

// A handle to a running tween. Tweens are pooled: once a tween is killed (it is killed
// when it completes, unless SetAutoKill(false)) its handle reads as inactive and every
// call on it does nothing, even after the record has been reused by another tween.
// Setters return the handle, so calls chain:
//   TweenScale(rt, 1.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(...);
// A tween inside a sequence is driven by it: Kill, Complete, Pause, Play and the timing
// setters on it do nothing.
class Tween {
  public:
    Tween() = default;

    // Setters.
    Tween SetEase(Ease ease, float overshoot = EaseMath::kDefaultOvershoot);
    Tween SetEase(const AnimationCurve& curve);
    Tween SetDelay(float seconds);
    // Total number of cycles; -1 forever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by real time and ignores the time scale.
    Tween SetUpdate(bool unscaled);
    // Groups the tween under target (KillTweensOf) and ends it silently once target is destroyed.
    Tween SetTarget(Object* target);
    // Ends the tween silently once obj is destroyed, without changing its target.
    Tween SetLink(Object* obj);
    Tween SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true);

    // Callbacks, each replacing the previous one of its kind.
    Tween OnStart(std::function<void()> fn);
    Tween OnUpdate(std::function<void()> fn);
    Tween OnStepComplete(std::function<void()> fn);
    Tween OnComplete(std::function<void()> fn);
    Tween OnKill(std::function<void()> fn);
    // Runs fn after the completion callback already set, keeping it.
    Tween AddOnComplete(std::function<void()> fn);

    // Control.
    // Ends the tween; with complete, it first jumps to the end and fires OnComplete
    // (not for an endless loop).
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete. Does nothing on an endless loop.
    void Complete();
    void Pause();
    // Starts or resumes; a delay counts only while playing.
    void Play();
    void Restart(bool includeDelay = true);

    // Queries.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One cycle, or all of them (infinite for an endless loop).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    // Time played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;

    bool operator==(const Tween& o) const { return core_ == o.core_ && gen_ == o.gen_; }

  protected:
    friend struct TweenAccess;
    explicit Tween(tween_detail::Core* core);
    // The record, if this handle still refers to a live tween.
    tween_detail::Core* core() const;
    // The record, if it is live and not driven by a sequence.
    tween_detail::Core* controllable() const;

  private:
    tween_detail::Core* core_ = nullptr;
    uint32_t gen_ = 0;
};

// For the library's own factories.
struct TweenAccess {
    static Tween Wrap(tween_detail::Core* core) { return Tween(core); }
    static tween_detail::Core* Get(const Tween& t) { return t.core(); }
};

}  // namespace engine
