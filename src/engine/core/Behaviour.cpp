/*
 * Links behaviours to their object, to World for enabling, and to the routine scheduler. Each
 * behaviour keeps handles to its unfinished coroutines so that it can stop them together.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

RectTransform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Behaviour::SetEnabled(bool v) {
    World::SetBehaviourEnabled(this, v);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // An inactive or dying object gets a warning and an empty handle; the routine is never
    // started.
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroying()) {
        Debug::LogWarning("StartCoroutine on an inactive object '" +
                          (gameObject() ? gameObject()->name : name) + "'");
        return {};
    }
    auto s = RoutineScheduler::Start(std::move(routine), lifeToken());
    // Forget finished handles so a long-lived behaviour does not grow the list.
    std::erase_if(coroutines_, [](const Coroutine& c) { return c.isDone(); });
    Coroutine c(s);
    // A routine may already be done when Start returns, and then its handle is returned but not
    // kept.
    if (s && !s->done) coroutines_.push_back(c);
    return c;
}

void Behaviour::StopCoroutine(const Coroutine& c) {
    RoutineScheduler::Stop(c.state());
    std::erase(coroutines_, c);
}

void Behaviour::StopAllCoroutines() {
    for (auto& c : coroutines_) RoutineScheduler::Stop(c.state());
    coroutines_.clear();
}

}  // namespace engine
