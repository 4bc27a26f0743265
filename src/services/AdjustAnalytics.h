#pragma once
#include "engine/core/MonoSingleton.h"

// Starts the attribution service when created, from the AdjustConfig on its object.
class AdjustAnalytics : public engine::MonoSingleton<AdjustAnalytics> {
  public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
    bool started() const { return started_; }

  private:
    bool started_ = false;
};
