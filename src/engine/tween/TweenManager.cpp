/*
 * Keeps a pool of tween records and advances the live ones in the engine's tween phase. A record
 * moves from the free list to the active list, is marked dead by Kill, waits in pendingRecycle
 * while a Busy scope is open, then returns to the free list with its closures dropped. Ending a
 * tween leaves a null hole in the active list that Compact closes after the update loop, so a kill
 * from a callback does not shift the loop's indices.
 */
#include "engine/tween/TweenManager.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

namespace tween_detail {
namespace {

struct State {
    std::vector<std::unique_ptr<Core>> storage;
    std::vector<Core*> freeList;
    std::vector<Core*> active;
    std::vector<Core*> pendingRecycle;
    bool holes = false;
    int busy = 0;
    bool inUpdate = false;
    uint32_t pass = 1;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

void Recycle(Core* t) {
    // Dropping closures may run destructors that touch tweens; the record is already dead.
    t->customRead = nullptr;
    t->customWrite = nullptr;
    t->floatWrite = nullptr;
    t->onStart = t->onUpdate = t->onStepComplete = t->onComplete = t->onKill = nullptr;
    t->items.clear();
    t->target.reset();
    t->link.reset();
    t->targetRaw = nullptr;
    t->obj = nullptr;
    // Must come last: a destructor above that creates a tween then cannot be handed this
    // half-cleared record.
    S().freeList.push_back(t);
}

void Flush() {
    auto& s = S();
    ++s.busy;
    // Destructors run by Recycle may kill more tweens, which append here, so the size is read
    // again on each turn. The raised busy count stops their Busy scopes from starting a nested
    // Flush.
    for (size_t i = 0; i < s.pendingRecycle.size(); ++i) Recycle(s.pendingRecycle[i]);
    s.pendingRecycle.clear();
    --s.busy;
}

void Compact() {
    auto& s = S();
    if (!s.holes) return;
    size_t w = 0;
    for (size_t r = 0; r < s.active.size(); ++r)
        if (Core* t = s.active[r]) {
            // Survivors keep their order: [A, null, B] becomes [A, B], and B's activeIndex goes
            // from 2 to 1.
            t->activeIndex = static_cast<int>(w);
            s.active[w++] = t;
        }
    s.active.resize(w);
    s.holes = false;
}

void EnsureHooks() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddHook(Engine::Phase::Tweens, [] { TweenManager::Update(); });
    Engine::AddHook(Engine::Phase::Shutdown, [] { TweenManager::Reset(); });
}

void ResetFields(Core& t, Kind kind) {
    // The generation survives the rebuild, since a reset to 1 could make a stale handle match the
    // new tween.
    uint32_t gen = t.generation;
    std::vector<SeqItem> items = std::move(t.items);  // keep the capacity
    AnimationCurve curve = std::move(t.curve);
    t.~Core();
    new (&t) Core();
    t.generation = gen;
    t.items = std::move(items);
    t.curve = std::move(curve);
    t.kind = kind;
    t.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
}

}  // namespace

TweenManager::Busy::Busy() {
    ++S().busy;
}
TweenManager::Busy::~Busy() {
    auto& s = S();
    if (--s.busy == 0 && !s.pendingRecycle.empty()) Flush();
}

Core* TweenManager::Create(Kind kind) {
    EnsureHooks();
    auto& s = S();
    Core* t;
    if (!s.freeList.empty()) {
        t = s.freeList.back();
        s.freeList.pop_back();
    } else {
        s.storage.push_back(std::make_unique<Core>());
        t = s.storage.back().get();
    }
    ResetFields(*t, kind);
    t->alive = true;
    t->playing = true;
    t->activeIndex = static_cast<int>(s.active.size());
    s.active.push_back(t);
    return t;
}

void TweenManager::Detach(Core* t) {
    auto& s = S();
    if (t->activeIndex >= 0) {
        s.active[t->activeIndex] = nullptr;
        s.holes = true;
        t->activeIndex = -1;
    }
}

void TweenManager::Hold(Core* t) {
    // A tween resumed in pass 7 gets heldPass 7, so Update skips it then and can advance it in
    // pass 8.
    if (S().inUpdate) t->heldPass = S().pass;
}

void TweenManager::Kill(Core* t, bool fireOnKill) {
    if (!t || !t->alive) return;
    Busy busy;
    // The dead state and new generation are set before OnKill runs, so a second Kill returns at
    // once and old handles read as inactive inside the callback. Nested tweens end without their
    // own OnKill.
    t->alive = false;
    t->playing = false;
    ++t->generation;
    Detach(t);
    for (auto& item : t->items)
        if (item.tween) Kill(item.tween, false);
    if (fireOnKill && t->onKill) {
        // The record is dead already; run the closure from a local copy of the slot.
        auto fn = std::move(t->onKill);
        fn();
    }
    S().pendingRecycle.push_back(t);
}

void TweenManager::Update() {
    auto& s = S();
    Busy busy;
    s.inUpdate = true;
    ++s.pass;
    const float dt = Time::deltaTime;
    const float udt = Time::unscaledDeltaTime;
    // Tweens created by callbacks during this pass start advancing next frame.
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        Core* t = s.active[i];
        if (!t) continue;
        if (t->TargetGone()) {  // paused ones too, so they do not linger in the pool
            Kill(t, false);
            continue;
        }
        if (!t->playing || t->heldPass == s.pass) continue;
        Advance(*t, t->unscaled ? udt : dt);
    }
    s.inUpdate = false;
    Compact();
}

void TweenManager::Reset() {
    auto& s = S();
    {
        Busy busy;
        // Silent kills run no closures, and recycling waits for the Busy scope to end, so storage
        // cannot grow under this loop.
        for (auto& t : s.storage)
            if (t->alive) Kill(t.get(), false);
    }
    Compact();
}

void TweenManager::Reserve(int capacity) {
    auto& s = S();
    size_t want = static_cast<size_t>(capacity);
    s.active.reserve(want);
    s.pendingRecycle.reserve(want);
    s.freeList.reserve(want);
    s.storage.reserve(want);
    while (s.storage.size() < want) {
        s.storage.push_back(std::make_unique<Core>());
        s.freeList.push_back(s.storage.back().get());
    }
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (Core* t : S().active)
        if (t && t->alive) ++n;
    return n;
}

Core** TweenManager::ActiveData(int& n) {
    n = static_cast<int>(S().active.size());
    return S().active.data();
}

bool Fire(Core& t, std::function<void()> Core::*slot) {
    if (!(t.*slot)) return true;
    const uint32_t gen = t.generation;
    // Keeps a record killed by fn out of the free list until fn has returned.
    TweenManager::Busy busy;
    auto fn = std::move(t.*slot);
    // A moved-from std::function has unspecified contents, so the slot is emptied explicitly; a
    // filled slot after the call then means the callback set a new function.
    t.*slot = nullptr;
    fn();
    if (t.generation != gen || !t.alive) return false;
    if (!(t.*slot)) t.*slot = std::move(fn);  // not replaced by the callback
    return true;
}

}  // namespace tween_detail

}  // namespace engine
