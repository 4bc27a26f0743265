/*
 * Builds a sequence's timeline as timed items on its core, until the sequence has started. Tweens
 * go through Place, which fixes their start and end in sequence time; callbacks become items of no
 * length. Append works from duration, the latest end so far, and Join from lastInsert, the time
 * given to the last placed tween.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::Core;
using tween_detail::Kind;
using tween_detail::SeqItem;

namespace {

Core* Editable(Core* s) {
    if (!s) return nullptr;
    if (s->started) {
        Debug::LogWarning("Sequence: items can only be added before it starts playing");
        return nullptr;
    }
    return s;
}

}  // namespace

bool Sequence::Place(float at, Tween t) {
    Core* s = Editable(core());
    Core* c = TweenAccess::Get(t);
    // A sequence cannot hold itself, and a tween can sit in one sequence only.
    if (!s || !c || c == s || c->sequenced) return false;
    tween_detail::TweenManager::Detach(c);
    // From here the tween's own handle can no longer pause, kill, delay or loop it, as
    // Tween::controllable() refuses nested tweens.
    c->sequenced = true;
    c->playing = true;
    c->delayDone = true;
    if (c->loops < 0) c->loops = 1;
    // Placed at 1 with delay 0.5, duration 2 and 2 loops, a tween runs from 1.5 to 5.5, while
    // lastInsert stays 1.
    const float start = std::max(0.0f, at) + c->delay;
    const float end = start + c->duration * static_cast<float>(c->loops);
    s->items.push_back(SeqItem{c, start, end, nullptr});
    s->duration = std::max(s->duration, end);
    s->lastInsert = std::max(0.0f, at);
    return true;
}

Sequence Sequence::Append(Tween t) {
    if (Core* s = core()) Place(s->duration, t);
    return *this;
}

Sequence Sequence::Join(Tween t) {
    if (Core* s = core()) Place(s->lastInsert, t);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween t) {
    Place(atTime, t);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (Core* s = Editable(core())) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) {
    if (Core* s = core()) InsertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (Core* s = Editable(core()); s && fn) {
        const float at = std::max(0.0f, atTime);
        s->items.push_back(SeqItem{nullptr, at, at, std::move(fn)});
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

}  // namespace engine
