/*
 * Gives each object an id and a shared liveness flag, which the destructor clears so that
 * surviving Weak handles return null.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int nextId = 1;
}

Object::Object() : id_(nextId++), life_(std::make_shared<LifeToken>()) {}
Object::~Object() {
    life_->alive = false;
}

void Object::Destroy(Object* obj) {
    if (obj && !obj->destroying_) World::RequestDestroy(obj);
}

}  // namespace engine
