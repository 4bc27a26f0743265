#pragma once
#include <functional>

#include "engine/core/GameObject.h"

namespace engine {

// A prefab is a factory: it builds a fresh copy of an authored object tree under a parent.
using Prefab = std::function<GameObject*(RectTransform* parent)>;

inline GameObject* Instantiate(const Prefab& prefab, RectTransform* parent = nullptr) {
    return prefab ? prefab(parent) : nullptr;
}

// Typed form: the factory returns the component the caller cares about.
template <class T>
using PrefabOf = std::function<T*(RectTransform* parent)>;

template <class T>
T* Instantiate(const PrefabOf<T>& prefab, RectTransform* parent = nullptr) {
    return prefab ? prefab(parent) : nullptr;
}

}  // namespace engine
