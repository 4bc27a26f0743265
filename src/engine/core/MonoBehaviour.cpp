/*
 * Ties coroutines to the behaviour that starts them. The scheduler gets the behaviour's life token
 * along with the routine, and coroutines_ keeps handles to the unfinished ones so that
 * StopAllCoroutines can reach them.
 */
#include "engine/core/MonoBehaviour.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

RectTransform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void MonoBehaviour::set_enabled(bool v) {
    World::SetBehaviourEnabled(this, v);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroying()) {
        Debug::LogWarning("StartCoroutine on an inactive object '" +
                          (gameObject() ? gameObject()->name : name) + "'");
        // The caller gets an empty handle and the routine is never handed to the scheduler.
        return {};
    }
    auto s = RoutineScheduler::Start(std::move(routine), lifeToken());
    // Forget finished handles so a long-lived behaviour does not grow the list.
    std::erase_if(coroutines_, [](const Coroutine& c) { return c.isDone(); });
    Coroutine c(s);
    // A routine may already be done when Start returns; it needs no tracking.
    if (s && !s->done) coroutines_.push_back(c);
    return c;
}

void MonoBehaviour::StopCoroutine(const Coroutine& c) {
    RoutineScheduler::Stop(c.state());
    std::erase(coroutines_, c);
}

void MonoBehaviour::StopAllCoroutines() {
    for (auto& c : coroutines_) RoutineScheduler::Stop(c.state());
    coroutines_.clear();
}
