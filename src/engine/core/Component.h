#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;
using Transform = RectTransform;

class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    template <class T>
    T* GetComponent() const;
    // Whether this is one of the UI's behaviours: the UI walks every component of the
    // canvases each frame, and a virtual call there costs far less than a dynamic_cast.
    virtual bool IsUIBehaviour() const { return false; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
