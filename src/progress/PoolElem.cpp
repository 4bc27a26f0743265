#include "progress/PoolElem.h"

#include "engine/core/GameObject.h"

using namespace engine;

void PoolElem::OnDisable() {
    // An object being destroyed (a scene unload) no longer goes back to any pool.
    if (IsDestroying() || (gameObject() && gameObject()->IsDestroying())) return;
    if (despawnAction) despawnAction();
}
