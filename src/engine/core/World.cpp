/*
 * Drives behaviours through Awake, OnEnable, Start, the updates, OnDisable and OnDestroy, and
 * frees destroyed objects. Enabling puts a behaviour in the live list and, until it has started,
 * in the queue that RunStarts drains; the update passes skip those not yet started. Callbacks may
 * enable, disable or destroy others at any point, so disabling only empties a slot and requested
 * destroys wait for RunDestroys. State flags are set before the callback they guard, which keeps
 * nested calls from repeating it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A null b marks an emptied slot. The updates flag is read once from WantsUpdate when the
// behaviour is enabled, so a later change in its answer counts only after the next enable.
struct LiveEntry {
    Behaviour* b;
    bool updates;
};
std::vector<LiveEntry> live;
bool liveHoles = false;
// Slots emptied by OnDisable, reused by the next OnEnable so a pooled object that flips
// many times in a frame does not grow the list.
std::vector<int> freeSlots;
std::vector<Weak<Behaviour>> pendingStarts;
std::vector<Weak<Object>> destroyQueue;

// Lists parents before children and skips subtrees switched off by their own flag, since their
// state in the hierarchy doesn't change with the root's. The root itself is not tested.
void CollectActivated(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (auto& ch : root->children())
        if (ch->activeSelf()) CollectActivated(ch.get(), out);
}

}  // namespace

// Closes the holes while keeping the order: [A, empty, C] becomes [A, C] and C's liveIndex_ goes
// from 2 to 1. The free slots are dropped because their numbers no longer fit. This moves entries,
// so it must not run while a pass is walking the list by index.
void World::Compact() {
    if (!liveHoles) return;
    size_t w = 0;
    for (size_t r = 0; r < live.size(); ++r)
        if (live[r].b) {
            live[w] = live[r];
            live[w].b->liveIndex_ = static_cast<int>(w);
            ++w;
        }
    live.resize(w);
    freeSlots.clear();
    liveHoles = false;
}

size_t World::liveBehaviourCount() {
    size_t n = 0;
    for (auto& e : live)
        if (e.b) ++n;
    return n;
}

void World::Awake(Behaviour* b) {
    if (b->awoken_) return;
    b->awoken_ = true;
    b->Awake();
}

void World::Enable(Behaviour* b) {
    if (b->inEnabledState_ || b->destroyedCalled_) return;
    b->inEnabledState_ = true;
    if (!freeSlots.empty()) {
        b->liveIndex_ = freeSlots.back();
        freeSlots.pop_back();
        live[b->liveIndex_] = {b, b->WantsUpdate()};
    } else {
        b->liveIndex_ = static_cast<int>(live.size());
        live.push_back({b, b->WantsUpdate()});
    }
    // Turning a behaviour off and on before its first Start can queue it twice; RunStarts skips
    // the second entry through started_.
    if (!b->started_) pendingStarts.emplace_back(b);
    b->OnEnable();
}

void World::Disable(Behaviour* b) {
    if (!b->inEnabledState_) return;
    b->inEnabledState_ = false;
    // The slot is emptied only if it still holds this behaviour, so a stale index can't remove
    // another one.
    if (b->liveIndex_ >= 0 && b->liveIndex_ < static_cast<int>(live.size()) &&
        live[b->liveIndex_].b == b) {
        live[b->liveIndex_].b = nullptr;
        freeSlots.push_back(b->liveIndex_);
        liveHoles = true;
    }
    b->liveIndex_ = -1;
    b->OnDisable();
}

void World::OnComponentAttached(GameObject* go, Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !go->activeInHierarchy()) return;
    Awake(b);
    // Awake may have disabled the behaviour, deactivated its object or asked for its destruction,
    // so all three are checked again.
    if (b->enabled_ && go->activeInHierarchy() && !b->IsDestroying()) Enable(b);
}

void World::SetBehaviourEnabled(Behaviour* b, bool v) {
    if (b->enabled_ == v) return;
    b->enabled_ = v;
    GameObject* go = b->gameObject();
    // On an inactive object only the flag changes; PropagateActive reads it when the object
    // becomes active.
    if (!go || !go->activeInHierarchy()) return;
    if (v) {
        Awake(b);
        Enable(b);
    } else {
        Disable(b);
    }
}

namespace {
// Scratch lists reused across activations (pooled spawns must not allocate); one pair per
// nesting level, since activation callbacks may activate other objects.
struct ActivationScratch {
    std::vector<GameObject*> nodes;
    std::vector<Behaviour*> behaviours;
};
std::vector<std::unique_ptr<ActivationScratch>> scratchStack;
size_t scratchDepth = 0;
}  // namespace

void World::PropagateActive(GameObject* root, bool nowActive) {
    if (scratchDepth == scratchStack.size())
        scratchStack.push_back(std::make_unique<ActivationScratch>());
    // Each scratch pair sits behind its own pointer, so this reference stays good when a nested
    // activation grows the stack.
    ActivationScratch& scratch = *scratchStack[scratchDepth++];
    struct DepthGuard {
        ~DepthGuard() { --scratchDepth; }
    } guard;
    auto& nodes = scratch.nodes;
    auto& behaviours = scratch.behaviours;
    nodes.clear();
    CollectActivated(root, nodes);
    // The whole tree gets its new state before the first callback, so callbacks don't see it half
    // switched.
    for (GameObject* g : nodes) g->activeInHierarchy_ = nowActive;
    for (GameObject* g : nodes) {
        behaviours.clear();
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
        for (Behaviour* b : behaviours) {
            // A callback may have flipped the state again; act on what holds now.
            if (g->activeInHierarchy_ != nowActive || b->IsDestroying()) continue;
            if (nowActive) {
                Awake(b);
                if (b->enabled_ && g->activeInHierarchy_) Enable(b);
            } else {
                // Deactivating an object stops its coroutines, a step SetBehaviourEnabled does not
                // take when it disables a single behaviour.
                b->StopAllCoroutines();
                Disable(b);
            }
        }
    }
}

void World::RequestDestroy(Object* obj) {
    obj->destroying_ = true;
    destroyQueue.emplace_back(obj);
}

void World::RunStarts() {
    if (pendingStarts.empty()) return;
    // The batch trades storage with the pending list, so neither is made anew each frame
    // (pooled effects enable something nearly every frame). A Start that enables more
    // adds them to the list for the next frame, as before.
    static std::vector<Weak<Behaviour>> run;
    run.swap(pendingStarts);
    // Clears the batch on every way out, including an exception from Start, so old entries are not
    // swapped back into the pending list.
    struct Done {
        ~Done() { run.clear(); }
    } done;
    for (auto& w : run) {
        Behaviour* b = w.get();
        if (!b || b->started_) continue;
        if (!b->inEnabledState_) {
            pendingStarts.push_back(w);  // starts when next enabled
            continue;
        }
        b->started_ = true;
        b->Start();
    }
}

void World::RunUpdates() {
    // The count is fixed up front, so entries appended during the pass are not visited. Update may
    // also make the list reallocate, so e must not be used after the call.
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = live[i];
        if (e.b && e.updates && e.b->started_ && e.b->inEnabledState_) e.b->Update();
    }
    Compact();
}

void World::RunLateUpdates() {
    size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = live[i];
        if (e.b && e.updates && e.b->started_ && e.b->inEnabledState_) e.b->LateUpdate();
    }
    Compact();
}

void World::BroadcastPause(bool paused) {
    // Callbacks may change the live list or destroy other targets, so the pass works on weak
    // handles and checks each again before calling.
    std::vector<Weak<Behaviour>> targets;
    for (auto& e : live)
        if (e.b) targets.emplace_back(e.b);
    for (auto& w : targets)
        if (Behaviour* b = w.get(); b && b->inEnabledState_) b->OnApplicationPause(paused);
}

// Within one object all OnDisable calls come before the first OnDestroy, and parents go before
// their children. A behaviour that never woke gets no OnDestroy. Setting destroyedCalled_ also
// makes Enable refuse it from then on.
void World::CallDestroyCallbacks(GameObject* go) {
    go->destroying_ = true;
    std::vector<Behaviour*> behaviours;
    for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (Behaviour* b : behaviours) {
        b->StopAllCoroutines();
        Disable(b);
    }
    for (Behaviour* b : behaviours)
        if (b->awoken_ && !b->destroyedCalled_) {
            b->destroyedCalled_ = true;
            b->OnDestroy();
        }
    // Children may be added by callbacks; walk by index.
    for (size_t i = 0; i < go->children_.size(); ++i) CallDestroyCallbacks(go->children_[i].get());
}

// Runs after the callbacks and before any memory is freed, so the whole tree counts as dead by the
// time its first destructor runs.
void World::MarkDead(GameObject* go) {
    go->lifeToken()->alive = false;
    for (auto& c : go->components_) c->lifeToken()->alive = false;
    for (auto& ch : go->children_) MarkDead(ch.get());
}

void World::DestroyTreeNow(GameObject* go) {
    CallDestroyCallbacks(go);
    MarkDead(go);
    auto& sib = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    // The search comes after the callbacks, which may have changed the sibling list. The object
    // leaves the list before it is deleted, so its destructors don't run in the middle of the
    // erase.
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == go; });
    if (it != sib.end()) {
        std::unique_ptr<GameObject> owned = std::move(*it);
        sib.erase(it);
        owned.reset();
    }
}

void World::RunDestroys() {
    // As RunStarts: the batch keeps its storage from frame to frame.
    static std::vector<Weak<Object>> run;
    // Destroys requested by callbacks during a batch are handled in this same call, batch after
    // batch, until none are left.
    while (!destroyQueue.empty()) {
        run.clear();
        run.swap(destroyQueue);
        for (auto& w : run) {
            Object* obj = w.get();
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyTreeNow(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                if (dynamic_cast<RectTransform*>(c)) continue;  // an object keeps its transform
                GameObject* owner = c->gameObject();
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    b->StopAllCoroutines();
                    Disable(b);
                    if (b->awoken_ && !b->destroyedCalled_) {
                        b->destroyedCalled_ = true;
                        b->OnDestroy();
                    }
                }
                auto& comps = owner->components_;
                auto it =
                    std::find_if(comps.begin(), comps.end(), [&](auto& u) { return u.get() == c; });
                if (it != comps.end()) comps.erase(it);
            }
        }
    }
    run.clear();
    Compact();
}

// Updates only the scene pointers; moving the root between the scenes' owning lists is up to the
// caller, as DontDestroyOnLoad does.
void World::SetScene(GameObject* root, Scene* s) {
    root->scene_ = s;
    for (auto& ch : root->children_) SetScene(ch.get(), s);
}

}  // namespace engine
