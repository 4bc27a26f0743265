#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// Internals of the tweening library: the pooled record behind every Tween handle.
namespace tween_detail {

struct Core;
// Read and write the animated property, packed as up to four floats.
using ReadFn = void (*)(Core&, float* out);
using WriteFn = void (*)(Core&, const float* value);
// Adjusts the end values once the start values are known (shortest rotation, ...).
using StartupFn = void (*)(Core&);

enum class Kind : uint8_t {
    Tweener,   // from -> to along the ease
    Punch,     // swings around the start and comes back to it
    Sequence,  // drives nested tweens and callbacks on one timeline
    Timer,     // no value: delayed calls
};

// A tween or a callback placed on a sequence's timeline.
struct SeqItem {
    Core* tween = nullptr;  // null for a callback
    float start = 0;
    float end = 0;
    std::function<void()> callback;
};

struct Core {
    uint32_t generation = 1;  // bumped when killed, so stale handles read as inactive
    bool alive = false;
    Kind kind = Kind::Tweener;

    // Playback.
    bool playing = false;
    bool delayDone = false;
    bool started = false;     // start values read
    bool playedOnce = false;  // OnStart fired
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool sequenced = false;  // nested in a sequence, which drives it
    bool seqFresh = true;    // a sequence's playhead has not been placed in this cycle
    bool fixedFrom = false;  // start values given, not read from the property
    uint32_t heldPass = 0;   // started during this update pass: waits for the next
    int activeIndex = -1;
    float duration = 0;
    float delay = 0;
    float elapsedDelay = 0;
    float position = 0;  // within the current cycle
    int loops = 1;       // total cycles, -1 forever
    int cycle = 0;       // index of the current cycle
    LoopType loopType = LoopType::Restart;

    // Ease.
    Ease ease = Ease::OutQuad;
    float overshoot = EaseMath::kDefaultOvershoot;
    bool useCurve = false;
    AnimationCurve curve;

    // Target: kill group and liveness. Link: liveness only.
    Object* targetRaw = nullptr;
    Weak<Object> target;
    Weak<Object> link;
    bool linked = false;
    Object* obj = nullptr;  // the object the property functions act on

    // Value.
    int dims = 0;
    float from[4] = {};
    float to[4] = {};
    float change[4] = {};
    ReadFn read = nullptr;
    WriteFn write = nullptr;
    StartupFn onStartup = nullptr;
    std::function<void(float*)> customRead;
    std::function<void(const float*)> customWrite;
    // A one-value write kept as given (Tweens.Float), so the caller's function is not
    // wrapped in another that would need the heap.
    std::function<void(float)> floatWrite;
    int vibrato = 10;
    float elasticity = 1;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequence.
    std::vector<SeqItem> items;
    float lastInsert = 0;

    bool TargetGone() const { return (targetRaw && !target.get()) || (linked && !link.get()); }
};

}  // namespace tween_detail

}  // namespace engine
