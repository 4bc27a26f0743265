#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

// Base of every manager: one live copy, reachable as T::instance. A second copy created
// while one is alive destroys its own object.
template <class T>
class MonoSingleton : public Behaviour {
  public:
    static inline T* instance = nullptr;
    static bool IsAlive() { return instance != nullptr; }

    // The creation step. Subclasses that override it call this first and stop when
    // `instance != this`.
    void Awake() override {
        if (instance != nullptr && instance != static_cast<T*>(this)) {
            isDuplicate_ = true;
            Object::Destroy(gameObject());
            return;
        }
        CreateInstance();
    }
    virtual void CreateInstance() { instance = static_cast<T*>(this); }
    // The destruction step: only the registered copy clears the instance.
    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
    bool isDuplicate() const { return isDuplicate_; }

  private:
    bool isDuplicate_ = false;
};

}  // namespace engine
