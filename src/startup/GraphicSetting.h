#pragma once
#include "engine/core/Behaviour.h"

// Fixes the frame rate and picks the rendering quality by screen density. The density is
// measured on the first start and kept in the profile, which wins on later starts.
class GraphicSetting : public engine::Behaviour {
  public:
    static constexpr int kFrameRate = 60;
    static constexpr float kHighDensityDpi = 240;

    void Start() override;
    bool WantsUpdate() const override { return false; }
    // Quality level 0 below 240 dpi (and for a device that reports none), else 1.
    static int QualityFor(float dpi) { return dpi < kHighDensityDpi ? 0 : 1; }
};
