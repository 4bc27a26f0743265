#pragma once
#include "engine/tween/TweenCore.h"

namespace engine {

// Internals of the tweening library: how a record moves through delay, cycles and its
// callbacks. Per update the value is applied first, then OnUpdate, OnStepComplete and
// OnComplete.
namespace tween_detail {

// Reads the start values (once, when the delay has ended).
void Startup(Core& t);
// Advances a top-level record by dt. A frame that overshoots the delay spends the rest on
// the tween; a frame that overshoots a cycle carries on into the next.
void Advance(Core& t, float dt);
// Jumps to the end and fires OnComplete, then auto-kills. Endless loops are left alone.
void CompleteNow(Core& t);
// Back to the start of the first cycle (values too, if it had started), playing.
void Rewind(Core& t, bool includeDelay);
// The ease of a record at x in [0, 1] (its standard ease or its authored curve).
float EaseAt(const Core& t, float x);

}  // namespace tween_detail

}  // namespace engine
