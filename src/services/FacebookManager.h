#pragma once
#include "engine/core/Behaviour.h"

// Starts the social platform SDK when created and reports the app's activation.
class FacebookManager : public engine::Behaviour {
  public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
