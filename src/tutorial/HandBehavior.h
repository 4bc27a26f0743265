#pragma once

// How the tutorial's hand points: a drag from a start to an end point, looping, or a tap
// in place.
enum class HandBehavior : int { Drag = 0, Click = 1 };
