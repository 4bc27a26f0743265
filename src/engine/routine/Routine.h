#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/CoroutineHeader.h"

namespace engine {

// C++20 coroutines resumed by the frame loop, the engine's routines:
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); ... } }
//   StartCoroutine(Blink());
// Next-frame, game-seconds, real-seconds and until-waits resume after the updates and
// before the late updates; end-of-frame waits after rendering. A wait never ends in the
// frame it began.

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Child };

struct RoutineState;

class Routine {
  public:
    struct promise_type {
        // Weak: the state owns the coroutine frame, and the frame holds this promise.
        std::weak_ptr<RoutineState> state;
        RoutineState* raw = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from the routine pool: no heap once warm.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    ~Routine();
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    std::shared_ptr<RoutineState> release() { return std::move(state_); }

    // co_await Child(): the parent resumes when the child has finished.
    bool await_ready() const noexcept;
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
    Routine::Handle handle{};
    WaitKind wait = WaitKind::None;
    double until = 0;
    int sinceFrame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    std::shared_ptr<LifeToken> owner;  // the behaviour that started it, if any
    bool hasOwner = false;
    bool started = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    ~RoutineState();
};

// Handle returned by StartCoroutine, for StopCoroutine.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isDone() const { return !state_ || state_->done || state_->stopped; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The scheduler the frame loop drives.
class RoutineScheduler {
  public:
    // Runs the routine to its first wait, then keeps it.
    static std::shared_ptr<RoutineState> Start(Routine r, const std::shared_ptr<LifeToken>& owner);
    static void Stop(const std::shared_ptr<RoutineState>& s);
    static void RunUpdatePhase();  // next frame, seconds, until
    static void RunEndOfFrame();
    static void StopAll();  // shutdown and tests
    static size_t runningCount();
    // Whether the routine has a live owner (or never had one).
    static bool OwnerAlive(const RoutineState& s);
};

}  // namespace engine
