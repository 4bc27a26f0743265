/*
 * Builds pool records for property, punch, closure and from-to tweens and returns them wrapped in
 * handles. TweenManager::Create has already put the record, playing, in the update list; the
 * factories then fill in end values, duration and accessors. No property is read or written here:
 * start values that are not given wait for Startup, so a tween picks up what the property holds
 * once its delay has ended.
 */
#include "engine/tween/TweenFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace tween_detail {
namespace {

Core* NewTweener(Kind kind, int dims, const float* end, float duration) {
    Core* c = TweenManager::Create(kind);
    c->dims = dims;
    // fmax turns a negative or NaN duration into 0.
    c->duration = std::fmax(0.0f, duration);
    std::copy(end, end + dims, c->to);
    return c;
}

void Bind(Core* c, Object* target, ReadFn read, WriteFn write) {
    // The raw pointer stays set after the object dies; TargetGone checks it against the weak
    // reference to tell a destroyed target from none.
    c->targetRaw = target;
    c->target = Weak<Object>(target);
    c->obj = target;
    c->read = read;
    c->write = write;
}

}  // namespace

Tween MakeProperty(Object* target, int dims, const float* end, float duration, ReadFn read,
                   WriteFn write, StartupFn onStartup) {
    if (!target) return {};
    Core* c = NewTweener(Kind::Tweener, dims, end, duration);
    Bind(c, target, read, write);
    c->onStartup = onStartup;
    return TweenAccess::Wrap(c);
}

Tween MakePunch(Object* target, int dims, const float* punch, float duration, int vibrato,
                float elasticity, ReadFn read, WriteFn write) {
    if (!target) return {};
    Core* c = NewTweener(Kind::Punch, dims, punch, duration);
    Bind(c, target, read, write);
    c->vibrato = vibrato;
    c->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return TweenAccess::Wrap(c);
}

Tween MakeCustom(int dims, const float* end, float duration, std::function<void(float*)> read,
                 std::function<void(const float*)> write) {
    Core* c = NewTweener(Kind::Tweener, dims, end, duration);
    c->customRead = std::move(read);
    c->customWrite = std::move(write);
    return TweenAccess::Wrap(c);
}

Tween MakeFromTo(int dims, const float* from, const float* to, float duration,
                 std::function<void(const float*)> write) {
    Core* c = NewTweener(Kind::Tweener, dims, to, duration);
    std::copy(from, from + dims, c->from);
    c->fixedFrom = true;
    c->customWrite = std::move(write);
    return TweenAccess::Wrap(c);
}

}  // namespace tween_detail

}  // namespace engine
