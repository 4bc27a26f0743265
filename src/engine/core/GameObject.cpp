/*
 * Builds objects into the scene tree and keeps their active state and paths. Create hands each
 * object to the child list of its parent or to the scene's root list, and returns a raw pointer
 * that does not own it. Components are taken over by AttachComponent, which then tells World about
 * them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) {
    name = std::move(n);
}
GameObject::~GameObject() {
    // Children first, then components, so no component outlives its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, RectTransform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* go = owned.get();
    // Attached before anything else, so transform() is set for whatever is added later.
    go->AttachComponent(std::make_unique<RectTransform>());
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        go->activeInHierarchy_ = p->activeInHierarchy_;
        p->children_.push_back(std::move(owned));
    } else {
        Scene* s = SceneManager::CurrentBuildTarget();
        go->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->name = name;
    // The first RectTransform attached becomes the transform; a later one does not replace it.
    if (!transform_)
        if (auto* rt = dynamic_cast<RectTransform*>(raw)) transform_ = rt;
    components_.push_back(std::move(c));
    World::OnComponentAttached(this, raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && value;
    // Under an inactive parent, SetActive(true) changes only activeSelf_, so nothing is
    // propagated.
    if (now != activeInHierarchy_) World::PropagateActive(this, now);
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

}  // namespace engine
