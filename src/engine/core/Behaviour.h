#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

// A scripted component with the engine's lifecycle:
// Awake (once, when first active), OnEnable, Start (before the first Update), Update,
// LateUpdate, OnDisable, OnDestroy, OnApplicationPause.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return inEnabledState_; }

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}

    // Whether this behaviour takes part in the Update / LateUpdate loops. Widgets that
    // only draw turn this off so a canvas of thousands costs nothing per frame.
    virtual bool WantsUpdate() const { return true; }

  private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool inEnabledState_ = false;
    bool destroyedCalled_ = false;
    int liveIndex_ = -1;
    std::vector<Coroutine> coroutines_;
};

}  // namespace engine
