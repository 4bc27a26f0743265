#pragma once
#include "engine/core/Object.h"

class GameObject;
class RectTransform;
using Transform = RectTransform;

class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};
