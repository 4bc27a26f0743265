#pragma once
#include <functional>

namespace engine {

// Results from other threads come back to the game here; the frame loop runs them in
// the order posted, after input and before the frame's updates.
class MainThread {
  public:
    static void Post(std::function<void()> fn);
    static void Drain();
    static bool IsMainThread();
    static void BindToCurrentThread();
};

}  // namespace engine
