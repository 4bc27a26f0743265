#pragma once
#include <functional>

namespace engine {

// The frame loop. One call to Frame() runs, in order:
//   input hooks (platform events, pointer dispatch) -> main-thread queue -> time advance ->
//   Start/Update -> routines -> tween hooks -> LateUpdate -> scene loading ->
//   render hooks -> end-of-frame routines -> deferred destroys.
class Engine {
  public:
    // Shutdown hooks run first in Shutdown(), so systems holding callbacks (tweens) let go
    // of them before the scenes they point into are torn down.
    enum class Phase { Input, Tweens, Render, Shutdown };
    static int AddHook(Phase phase, std::function<void()> fn);
    static void RemoveHook(int id);
    static void Frame(double realDt);
    static void SetApplicationPause(bool paused);
    // Tears everything down: scenes, routines, time. Used by tests and at exit.
    static void Shutdown();
};

}  // namespace engine
