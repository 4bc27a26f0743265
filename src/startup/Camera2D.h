#pragma once
#include "engine/core/Behaviour.h"

// The orthographic camera of a world-space layer: how many world units half the screen's
// height shows. The screen fitting sets it; our scenes draw everything on canvases, so
// only a world-space layer carries one.
class Camera2D : public engine::Behaviour {
  public:
    float orthographicSize = 5;
    bool WantsUpdate() const override { return false; }
};
