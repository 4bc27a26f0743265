#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Sends one kind of pointer event to an object's handlers.
namespace ExecuteEvents {

namespace detail {
// Handlers are gathered before any runs, so a handler that adds or removes components
// does not upset the walk. One buffer serves nested sends (it is read by index).
inline std::vector<void*>& Scratch() {
    static std::vector<void*> s;
    return s;
}
inline bool Live(const Component* c) {
    if (c->IsDestroying()) return false;
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}
}  // namespace detail

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && detail::Live(c.get())) return true;
    return false;
}

template <class H, class Fn>
bool Execute(GameObject* go, Fn&& call) {
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) return false;
    auto& s = detail::Scratch();
    const size_t start = s.size();
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && detail::Live(c.get()))
            s.push_back(static_cast<void*>(h));
    const size_t end = s.size();
    for (size_t i = start; i < end; ++i) call(*static_cast<H*>(s[i]));
    s.resize(start);
    return end > start;
}

// The nearest object from go upwards that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Sends to the nearest handler from go upwards; returns the object that took it.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
