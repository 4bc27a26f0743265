/*
 * Runs coroutines that pause on a wait and are resumed by the frame phases. Start lists a state
 * and resumes it at once; each co_await records in that state what it waits for, and
 * RunUpdatePhase or RunEndOfFrame resumes it when that is met. An awaited routine joins the same
 * list as a child, and its end wakes the parent directly through Finish. Stop only marks a state,
 * and Sweep drops it at the end of a phase.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutinePool.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<RoutineState>>& Running() {
    static std::vector<std::shared_ptr<RoutineState>> r;
    return r;
}

void Resume(const std::shared_ptr<RoutineState>& s);

void Finish(const std::shared_ptr<RoutineState>& s) {
    s->done = true;
    s->wait = WaitKind::None;
    // The parent goes on within the same call, but only if it still waits for this very child; a
    // stopped one is left alone.
    if (auto p = s->parent.lock();
        p && !p->done && !p->stopped && p->wait == WaitKind::Child && p->child == s) {
        p->child.reset();
        p->wait = WaitKind::None;
        Resume(p);
    }
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    if (!RoutineScheduler::OwnerAlive(*s)) {
        RoutineScheduler::Stop(s);
        return;
    }
    // Cleared before resuming, because the body records its next wait while it runs.
    s->wait = WaitKind::None;
    // Keeps Sweep from dropping the entry while its code is still executing.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) Finish(s);
}

bool Ready(const RoutineState& s) {
    // A wait begun in frame 10 is met in frame 11 at the earliest, even one of zero seconds.
    if (Time::frameCount <= s.sinceFrame) return false;
    switch (s.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::time >= s.until;
        case WaitKind::SecondsRealtime:
            return Time::realtimeSinceStartup >= s.until;
        case WaitKind::Until:
            return s.predicate && s.predicate();
        // Child and EndOfFrame waits end up here; Finish and RunEndOfFrame wake those.
        default:
            return false;
    }
}

RoutineState& StateOf(Routine::Handle h) {
    return *h.promise().raw;
}
}  // namespace

// The state owns the coroutine frame, so releasing its last reference also destroys the locals of
// a routine paused midway.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void* Routine::promise_type::operator new(std::size_t bytes) {
    return RoutinePool::Allocate(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    RoutinePool::Free(frame, bytes);
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::allocate_shared<RoutineState>(RoutinePool::Allocator<RoutineState>());
    s->handle = Handle::from_promise(*this);
    // Held weakly, since the state owns the frame this promise lives in and a strong link would
    // keep both alive.
    state = s;
    raw = s.get();
    return Routine(s);
}

// Rethrows to learn the type and logs it. The routine then counts as finished, so a waiting parent
// carries on.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

Routine::~Routine() = default;

bool Routine::await_ready() const noexcept {
    return !state_ || state_->done;
}

// The parent's wait must be fully recorded before the child is resumed: a child that never pauses
// finishes inside that call, and Finish checks those fields. The child takes over the parent's
// owner and so stops with it.
void Routine::await_suspend(Handle parent) {
    auto& ps = StateOf(parent);
    auto self = parent.promise().state.lock();
    ps.wait = WaitKind::Child;
    ps.child = state_;
    ps.sinceFrame = Time::frameCount;
    state_->parent = self;
    state_->owner = ps.owner;
    state_->hasOwner = ps.hasOwner;
    // A local reference, because the parent may run on during the resume and destroy the awaited
    // Routine.
    auto child = state_;
    Running().push_back(child);
    child->started = true;
    Resume(child);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::NextFrame;
    s.sinceFrame = Time::frameCount;
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Seconds;
    s.until = Time::time + seconds;
    s.sinceFrame = Time::frameCount;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::SecondsRealtime;
    s.until = Time::realtimeSinceStartup + seconds;
    s.sinceFrame = Time::frameCount;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    auto& s = StateOf(h);
    s.wait = WaitKind::Until;
    s.predicate = std::move(predicate);
    s.sinceFrame = Time::frameCount;
}
void WaitWhile::await_suspend(Routine::Handle h) {
    auto& s = StateOf(h);
    s.wait = WaitKind::Until;
    auto p = std::move(predicate);
    // Stored as a negated Until, so Ready needs no case of its own.
    s.predicate = [p] { return !p(); };
    s.sinceFrame = Time::frameCount;
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::EndOfFrame;
    // In frame 10 this stores 9, so the check in RunEndOfFrame passes in that same frame.
    s.sinceFrame = Time::frameCount - 1;  // this frame's end counts
}

bool RoutineScheduler::OwnerAlive(const RoutineState& s) {
    return !s.hasOwner || (s.owner && s.owner->alive);
}

// Runs the body up to its first wait before returning, so the returned state may already be done.
// An empty routine gives null.
std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine r,
                                                      const std::shared_ptr<LifeToken>& owner) {
    auto s = r.release();
    if (!s) return s;
    s->owner = owner;
    s->hasOwner = owner != nullptr;
    s->started = true;
    Running().push_back(s);
    Resume(s);
    return s;
}

// Reaches down to the awaited child but not up to a parent. Dropping the predicate releases what
// it captured.
void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopped = true;
    s->predicate = nullptr;
    if (s->child) Stop(s->child);
}

static void Sweep() {
    auto& r = Running();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const std::shared_ptr<RoutineState>& s) {
                               return (s->done || s->stopped) && !s->running;
                           }),
            r.end());
}

void RoutineScheduler::RunUpdatePhase() {
    auto& r = Running();
    // Routines started during this pass wait for the next frame.
    size_t n = r.size();
    // The size is checked again each time because a resumed routine may call StopAll, which
    // empties the list.
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        // A copy, since a routine that starts another can make the vector reallocate during the
        // resume.
        auto s = r[i];
        if (s->done || s->stopped) continue;
        if (!OwnerAlive(*s)) {
            Stop(s);
            continue;
        }
        if (Ready(*s)) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    auto& r = Running();
    size_t n = r.size();
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        auto s = r[i];
        if (s->done || s->stopped || s->wait != WaitKind::EndOfFrame) continue;
        // The owner is checked inside Resume.
        if (Time::frameCount > s->sinceFrame) Resume(s);
    }
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& s : Running()) s->stopped = true;
    Running().clear();
}

// Ended entries can stay listed until the next Sweep, so they are left out of the count.
size_t RoutineScheduler::runningCount() {
    size_t n = 0;
    for (auto& s : Running())
        if (!s->done && !s->stopped) ++n;
    return n;
}

}  // namespace engine
