#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

template <class T>
class SpawnPoolCustom;

// Base of every pooled component: deactivating its object, by whoever and however (its
// own SetActive, a parent's, the board's), hands it back to the pool that spawned it.
// Subclasses that override OnDisable call PoolElem::OnDisable.
class PoolElem : public engine::Behaviour {
  public:
    // Set by the pool on every spawn; may be empty.
    std::function<void()> despawnAction;

    void OnDisable() override;

  private:
    template <class T>
    friend class SpawnPoolCustom;
    // Which pool spawned it last, and whether it is waiting in that pool's queue.
    const void* pool_ = nullptr;
    bool idle_ = false;
};
