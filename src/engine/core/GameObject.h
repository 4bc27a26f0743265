/*
 * Holds one node of the object tree: it owns its components and children through unique_ptr, and
 * points back to its parent and scene without owning them. Lookups walk this tree with
 * dynamic_cast, so T may also be a base class or interface of the stored component. They skip
 * components already marked for destruction, though those stay in the list until removed. Links
 * and active flags are private; the friend classes change them when objects move or switch state.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Creates an object under `parent`, or at the root of the scene being built / the active scene.
    static GameObject* Create(const std::string& name, RectTransform* parent = nullptr);
    ~GameObject() override;

    // The component is constructed before it is attached, so its constructor has no gameObject()
    // yet.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    // Starts with this object itself, then climbs; inactive ancestors are searched too.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth-first, this object first. Without includeInactive, an inactive object ends the search
    // of its whole branch.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, parents before their children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    RectTransform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const { return scene_; }
    // "Canvas/Board/Cell 3"; used by the state dump.
    std::string path() const;

    // Prefab support: a deep structural copy is not possible for arbitrary components, so
    // prefabs are factory functions. See Prefab.h.

  private:
    friend class World;
    friend class RectTransform;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string n);
    void AttachComponent(std::unique_ptr<Component> c);

    bool activeSelf_ = true;
    // activeSelf_ combined with the state of all ancestors; cached, so a change higher up must be
    // pushed down to it.
    bool activeInHierarchy_ = true;
    RectTransform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Defined here because the body needs the complete GameObject type.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
