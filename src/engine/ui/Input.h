#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Keys the game reacts to. The Android back key arrives as Escape.
enum class KeyCode {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// A pointer that is down (a touch, or the mouse with its button held).
struct PointerInfo {
    int pointerId = 0;
    Vector2 position;       // window pixels, top-left origin, y down
    Vector2 pressPosition;  // where it went down, same space
};

// One raw pointer event as the platform delivered it.
struct PointerInputEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vector2 position;  // window pixels, top-left origin, y down
};

// What the platform layer feeds in (the SDL event pump, scripts, tests) and what
// gameplay code reads. Mouse and touch are both pointers: the mouse is pointer -1,
// touches are 0..n. Feed events before Engine::Frame (or from an Input-phase hook
// that runs before the EventSystem's); the EventSystem consumes them in that frame.
class Input {
  public:
    static constexpr int kMousePointerId = -1;

    static void PointerDown(int pointerId, Vector2 windowPx);
    static void PointerMove(int pointerId, Vector2 windowPx);
    static void PointerUp(int pointerId, Vector2 windowPx);
    // Releases every pointer that is down, at its last position (focus loss, pause).
    static void ReleaseAll();

    static void KeyDown(KeyCode key);
    // True during the frame the key arrived in (the next frame after it was fed).
    static bool GetKeyDown(KeyCode key);

    // Pointers currently down, in the order they went down.
    static int touchCount();
    static PointerInfo GetPointer(int i);
    static bool IsPointerDown(int pointerId);
    // Last known mouse position (window pixels, top-left origin), also while hovering.
    static Vector2 mousePosition();
    static bool mousePresent();

    // Event system side: takes the events queued since the last call.
    static void TakeEvents(std::vector<PointerInputEvent>& out);
    // Forget everything (tests, shutdown).
    static void Reset();
};

}  // namespace engine
