/*
 * Implements the tween handle, a small value that points at a shared core and remembers the
 * generation it was made for. Every call first resolves the handle through core(), or through
 * controllable() where a tween nested in a sequence must refuse it. On a handle whose tween has
 * ended, setters and controls do nothing and queries return 0 or false. Setters return a copy of
 * the handle so that calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

using tween_detail::Core;
using tween_detail::TweenManager;

Tween::Tween(Core* core) : core_(core), gen_(core ? core->generation : 0) {}

Core* Tween::core() const {
    // The generation tells this tween from a later one on the same core, so an old handle cannot
    // act on it. It is read through the pointer, so a core's memory must outlive the handles to
    // it.
    return core_ && core_->generation == gen_ && core_->alive ? core_ : nullptr;
}

Core* Tween::controllable() const {
    Core* c = core();
    // The sequence drives its nested tweens, whose start and end were fixed when they were placed;
    // changing them alone would break that timeline.
    return c && !c->sequenced ? c : nullptr;
}

Tween Tween::SetEase(Ease ease, float overshoot) {
    if (Core* c = core()) {
        c->ease = ease;
        c->overshoot = overshoot;
        // Clearing this flag lets the latest SetEase call win over an earlier curve.
        c->useCurve = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) {
    if (Core* c = core()) {
        c->curve = curve;
        c->useCurve = true;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (Core* c = controllable(); c && !c->delayDone) c->delay = std::fmax(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (Core* c = controllable(); c && !c->started) {
        // Any negative count is stored as -1, meaning endless, and 0 becomes 1: -5 gives -1, 3
        // stays 3.
        c->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    if (Core* c = core()) c->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(Object* target) {
    if (Core* c = core()) {
        // The raw pointer serves the searches by target, which compare addresses.
        c->targetRaw = target;
        c->target = Weak<Object>(target);
    }
    return *this;
}

Tween Tween::SetLink(Object* obj) {
    if (Core* c = core()) {
        c->link = Weak<Object>(obj);
        c->linked = obj != nullptr;
    }
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (Core* c = core()) c->autoKill = autoKill;
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (Core* c = core(); c && !c->started) c->relative = relative;
    return *this;
}

Tween Tween::OnStart(std::function<void()> fn) {
    if (Core* c = core()) c->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) {
    if (Core* c = core()) c->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnStepComplete(std::function<void()> fn) {
    if (Core* c = core()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) {
    if (Core* c = core()) c->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnKill(std::function<void()> fn) {
    if (Core* c = core()) c->onKill = std::move(fn);
    return *this;
}

// Unlike OnComplete, this keeps the callback already set and runs the new one after it. A later
// OnComplete still replaces the whole chain.
Tween Tween::AddOnComplete(std::function<void()> fn) {
    Core* c = core();
    if (!c || !fn) return *this;
    // Wrapping an empty function would throw when the chain called it.
    if (!c->onComplete) {
        c->onComplete = std::move(fn);
    } else {
        c->onComplete = [first = std::move(c->onComplete), then = std::move(fn)] {
            first();
            then();
        };
    }
    return *this;
}

void Tween::Kill(bool complete) {
    Core* c = controllable();
    if (!c) return;
    TweenManager::Busy busy;
    // Completing can run callbacks that kill this same tween. The generation is noted first, so a
    // core that has since moved on is not killed a second time.
    const uint32_t gen = c->generation;
    if (complete) tween_detail::CompleteNow(*c);
    if (c->generation == gen) TweenManager::Kill(c, true);
}

void Tween::Complete() {
    if (Core* c = controllable()) tween_detail::CompleteNow(*c);
}

void Tween::Pause() {
    if (Core* c = controllable()) c->playing = false;
}

void Tween::Play() {
    Core* c = controllable();
    // A completed tween is not started again by Play; Restart rewinds it. One already playing is
    // left alone, so Hold is not called for it again.
    if (!c || c->complete || c->playing) return;
    c->playing = true;
    TweenManager::Hold(c);
}

void Tween::Restart(bool includeDelay) {
    if (Core* c = controllable()) tween_detail::Rewind(*c, includeDelay);
}

bool Tween::IsActive() const {
    return core() != nullptr;
}

bool Tween::IsPlaying() const {
    Core* c = core();
    return c && c->playing && !c->complete;
}

bool Tween::IsComplete() const {
    Core* c = core();
    return c && c->complete;
}

// The delay is not included, and an endless tween reports infinity when loops count.
float Tween::Duration(bool includeLoops) const {
    Core* c = core();
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return c->duration * static_cast<float>(c->loops);
}

float Tween::Delay() const {
    Core* c = core();
    return c ? c->delay : 0;
}

int Tween::Loops() const {
    Core* c = core();
    return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
    Core* c = core();
    if (!c) return 0;
    // Once complete, the full loop count is reported, whatever cycle holds.
    return c->complete ? c->loops : c->cycle;
}

float Tween::Elapsed(bool includeLoops) const {
    Core* c = core();
    if (!c) return 0;
    if (!includeLoops) return c->position;
    // Two finished cycles of 0.5 seconds and 0.2 into the third give 1.2.
    return static_cast<float>(c->cycle) * c->duration + c->position;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    Core* c = core();
    if (!c) return 0;
    float whole = includeLoops ? Duration(true) : c->duration;
    // An endless tween has no whole to measure against, so the share is that of the current cycle,
    // and Elapsed below leaves out the loops to match. With duration 2, cycle 1 and position 0.5,
    // an endless tween gives 0.25, while one of 3 loops gives 2.5 / 6, about 0.42.
    if (std::isinf(whole)) whole = c->duration;
    // A tween of no length would divide by zero, so it is either not begun or whole.
    if (whole <= 0) return c->complete ? 1.0f : 0.0f;
    return Elapsed(includeLoops && c->loops >= 0) / whole;
}

}  // namespace engine
