/*
 * Turns elapsed time into property values and callbacks. Advance spends the delay, reads start
 * values through Startup, works out the new cycle and position, and passes them to ApplyState,
 * which CompleteNow and Rewind also use for their jumps. ApplyState writes a value or, for a
 * sequence, moves the playhead through SeqGoto and MoveTimeline to GotoChild, which calls
 * ApplyState again for the nested tween. Callbacks can kill the record, so a false result tells
 * the caller to stop using it.
 */
#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Punch.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace tween_detail {

bool ApplyState(Core& t, int cyc, float pos, bool complete, bool cb, bool cbComplete);

namespace {

void Read(Core& t, float* out) {
    if (t.customRead)
        t.customRead(out);
    else if (t.read)
        t.read(t, out);
}

void Write(Core& t, const float* v) {
    if (t.floatWrite)
        t.floatWrite(v[0]);
    else if (t.customWrite)
        t.customWrite(v);
    else if (t.write)
        t.write(t, v);
}

// The value at the record's current cycle and position.
void ValueAt(const Core& t, float* out) {
    const float d = t.duration;
    // A cycle of no length counts as finished. Odd yoyo cycles run mirrored: duration 2 and
    // position 0.5 in cycle 1 give 0.25, then 0.75.
    float x = d > 0 ? t.position / d : 1.0f;
    if (t.loopType == LoopType::Yoyo && (t.cycle & 1)) x = 1 - x;
    if (t.kind == Kind::Punch) {
        PunchOffset(t, x, out);
        for (int i = 0; i < t.dims; ++i) out[i] += t.from[i];
        return;
    }
    const float e = EaseAt(t, x);
    // The ends are copied rather than computed, so rounding in from + change * e cannot leave the
    // property slightly off.
    for (int i = 0; i < t.dims; ++i)
        out[i] = e == 1 ? t.to[i] : e == 0 ? t.from[i] : t.from[i] + t.change[i] * e;
}

bool SeqGoto(Core& s, int c0, float p0, int c1, float p1, bool cb);

// Moves a nested record to local time l (delay excluded) on its own timeline.
void GotoChild(Core& c, float l, bool cb) {
    if (!c.alive || c.TargetGone()) return;  // a destroyed target just drops out
    if (!c.started) Startup(c);
    if (cb && !c.playedOnce) {
        c.playedOnce = true;
        if (!Fire(c, &Core::onStart)) return;
    }
    const float d = c.duration;
    // An endless nested tween plays one cycle. With d = 1 and 3 loops, l = 2.5 gives cycle 2 at
    // 0.5, and l = 3 gives cycle 2 at 1, done.
    const int loops = std::max(1, c.loops);
    int cyc;
    float pos;
    bool done = false;
    if (d <= 0 || l >= d * static_cast<float>(loops)) {
        cyc = loops - 1;
        pos = d;
        done = true;
    } else {
        cyc = std::min(loops - 1, static_cast<int>(l / d));
        pos = std::clamp(l - static_cast<float>(cyc) * d, 0.0f, d);
    }
    ApplyState(c, cyc, pos, done, cb, cb);
}

// Moves a sequence's playhead from timeline time a to b, touching only the items whose
// span the move crosses: in order when moving forward, in reverse when moving back.
// a < 0 means "from before the start", so items and callbacks at 0 are included.
bool MoveTimeline(Core& s, float a, float b, bool cb) {
    const uint32_t gen = s.generation;
    const int n = static_cast<int>(s.items.size());
    const bool forward = b >= a;
    for (int k = 0; k < n; ++k) {
        SeqItem& it = s.items[forward ? k : n - 1 - k];
        if (!it.tween) {
            // The starting time is excluded and the arrival time included, so a callback at 1
            // fires on a move from 0.5 to 1 and not again from 1 to 1.4.
            const bool crossed =
                forward ? (a < it.start && it.start <= b) : (b <= it.start && it.start < a);
            if (cb && crossed && it.callback) it.callback();
        } else {
            const float lo = forward ? a : b, hi = forward ? b : a;
            if (hi < it.start || lo > it.end) continue;
            // The clamp lands a crossed item on its boundary: one spanning 1 to 2 reaches its end
            // when the playhead goes from 0.5 to 3.
            GotoChild(*it.tween, std::clamp(b - it.start, 0.0f, it.end - it.start), cb);
        }
        if (s.generation != gen || !s.alive) return false;
    }
    return true;
}

float TimelineAt(const Core& s, int cyc, float p) {
    const float d = s.duration;
    // Mirroring comes before easing: with d = 4, position 1 of an odd yoyo cycle is time 3, which
    // the ease then bends.
    float x = (s.loopType == LoopType::Yoyo && (cyc & 1)) ? d - p : p;
    if (d > 0 && (s.useCurve || s.ease != Ease::Linear)) x = d * EaseAt(s, x / d);
    return x;
}

bool SeqGoto(Core& s, int c0, float p0, int c1, float p1, bool cb) {
    const float d = s.duration;
    const bool fresh = s.seqFresh;
    s.seqFresh = false;
    const bool restart = s.loopType == LoopType::Restart;
    auto move = [&](int cyc, float pa, float pb, bool fromStart) {
        const float a = fromStart ? -1.0f : TimelineAt(s, cyc, pa);
        return MoveTimeline(s, a, TimelineAt(s, cyc, pb), cb);
    };
    if (c1 == c0) {
        if (!move(c0, p0, p1, fresh)) return false;
    } else if (c1 > c0) {
        // Cycles are walked one by one so that callbacks in skipped cycles still fire. With d = 2,
        // linear ease and Restart, going from cycle 0 at 1.5 to cycle 1 at 0.5 moves 1.5 to 2,
        // silently 2 to 0, then from before 0 to 0.5.
        if (!move(c0, p0, d, fresh)) return false;
        for (int cyc = c0 + 1; cyc <= c1; ++cyc) {
            if (restart && !MoveTimeline(s, d, 0, false)) return false;  // jump back silently
            if (!move(cyc, 0, cyc == c1 ? p1 : d, restart)) return false;
        }
    } else {
        if (!move(c0, p0, 0, false)) return false;
        for (int cyc = c0 - 1; cyc >= c1; --cyc) {
            if (restart && !MoveTimeline(s, 0, d, false)) return false;
            if (!move(cyc, d, cyc == c1 ? p1 : 0, false)) return false;
        }
    }
    // A silent rewind to the very start lets the next pass fire the callbacks at 0 again.
    if (!cb && c1 == 0 && p1 <= 0) s.seqFresh = true;
    return true;
}

}  // namespace

// Sets a record to (cycle, position, complete) and fires what that crossed.
bool ApplyState(Core& t, int cyc, float pos, bool complete, bool cb, bool cbComplete) {
    const uint32_t gen = t.generation;
    const int oldCycle = t.cycle;
    const float oldPos = t.position;
    // A complete record keeps cycle at loops - 1 but counts as loops finished cycles. Going from
    // cycle 1 of 3 to complete runs from 1 to 3, so OnStepComplete fires twice.
    const int oldDone = t.complete ? t.loops : t.cycle;
    const bool wasComplete = t.complete;
    t.cycle = cyc;
    t.position = pos;
    t.complete = complete;
    if (t.kind == Kind::Tweener || t.kind == Kind::Punch) {
        float v[4];
        ValueAt(t, v);
        Write(t, v);
    } else if (t.kind == Kind::Sequence) {
        if (!SeqGoto(t, oldCycle, oldPos, cyc, pos, cb)) return false;
    }
    if (t.generation != gen || !t.alive) return false;
    if (cb && !Fire(t, &Core::onUpdate)) return false;
    const int newDone = complete ? t.loops : cyc;
    if (cb)
        for (int k = oldDone; k < newDone; ++k)
            if (!Fire(t, &Core::onStepComplete)) return false;
    if (cbComplete && complete && !wasComplete && !Fire(t, &Core::onComplete)) return false;
    return true;
}

float EaseAt(const Core& t, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    if (t.useCurve) {
        // The curve is stretched over the cycle: with endTime 2, x = 0.25 is evaluated at 0.5.
        const float end = t.curve.endTime();
        return end > 0 ? t.curve.Evaluate(x * end) : x;
    }
    return EaseMath::Evaluate(t.ease, x, t.overshoot);
}

void Startup(Core& t) {
    t.started = true;
    if (t.kind != Kind::Tweener && t.kind != Kind::Punch) return;
    if (!t.fixedFrom) Read(t, t.from);
    if (t.kind == Kind::Punch) return;
    // An offset of 2 from a start of 3 becomes the end value 5. onStartup runs after this and may
    // alter the end values, so change is computed last.
    if (t.relative)
        for (int i = 0; i < t.dims; ++i) t.to[i] += t.from[i];
    if (t.onStartup) t.onStartup(t);
    for (int i = 0; i < t.dims; ++i) t.change[i] = t.to[i] - t.from[i];
}

void Advance(Core& t, float dt) {
    if (!t.delayDone) {
        t.elapsedDelay += dt;
        if (t.elapsedDelay < t.delay) return;
        // With delay 0.5, elapsedDelay 0.4 and dt 0.2, the remaining 0.1 goes to the tween.
        dt = t.elapsedDelay - t.delay;
        t.elapsedDelay = t.delay;
        t.delayDone = true;
    }
    if (!t.started) Startup(t);
    if (!t.playedOnce) {
        t.playedOnce = true;
        if (!Fire(t, &Core::onStart)) return;
        if (!t.playing) return;  // paused by its own start callback
    }
    const float d = t.duration;
    int cyc = t.cycle;
    double pos = static_cast<double>(t.position) + dt;
    bool done = false;
    if (d <= 0) {
        // A cycle of no length ends at once: all of them, or one a frame when endless.
        done = t.loops >= 0;
        cyc = done ? t.loops - 1 : cyc + 1;
        pos = 0;
    } else if (pos >= d) {
        // With d = 1, position 0.75 and dt 0.75, one boundary is crossed: a tween with cycles left
        // continues at 0.5 of the next, while the last cycle is pinned to d.
        const double crossed = std::floor(pos / d);
        if (t.loops >= 0 && cyc + crossed >= t.loops) {
            cyc = t.loops - 1;
            pos = d;
            done = true;
        } else {
            cyc += static_cast<int>(crossed);
            pos = std::clamp(pos - crossed * d, 0.0, static_cast<double>(d));
        }
    }
    if (!ApplyState(t, cyc, static_cast<float>(pos), done, true, true)) return;
    if (!done) return;
    if (t.autoKill)
        TweenManager::Kill(&t, true);
    else
        t.playing = false;
}

void CompleteNow(Core& t) {
    if (!t.alive || t.loops < 0 || t.complete) return;
    TweenManager::Busy busy;
    if (!t.started) Startup(t);
    t.delayDone = true;
    t.elapsedDelay = t.delay;
    // With cb false the jump skips OnUpdate, OnStepComplete and the callbacks inside a sequence;
    // OnComplete still fires.
    if (!ApplyState(t, t.loops - 1, t.duration, true, false, true)) return;
    if (t.autoKill)
        TweenManager::Kill(&t, true);
    else
        t.playing = false;
}

void Rewind(Core& t, bool includeDelay) {
    TweenManager::Busy busy;
    const uint32_t gen = t.generation;
    // Before Startup the start values may not have been read, so nothing is written. The started
    // and playedOnce flags stay as they are: a replay reuses the same start values, and an OnStart
    // that has fired does not fire again.
    if (t.started && !ApplyState(t, 0, 0, false, false, false)) return;
    if (t.generation != gen) return;
    t.cycle = 0;
    t.position = 0;
    t.complete = false;
    t.seqFresh = true;
    t.delayDone = !includeDelay;
    t.elapsedDelay = includeDelay ? 0 : t.delay;
    t.playing = true;
    TweenManager::Hold(&t);
}

}  // namespace tween_detail

}  // namespace engine
