#pragma once
#include "engine/core/MonoBehaviour.h"

// Starts the social platform SDK when created and reports the app's activation.
class FacebookManager : public MonoBehaviour {
  public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
