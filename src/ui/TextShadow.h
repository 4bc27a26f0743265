#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// A drop shadow for a label over a busy background: a graphic drawn just before the
// source label, following its place and fade (and, when it is a label too, its text).
// It is not counted as a visible text.
class TextShadow : public engine::Behaviour {
  public:
    engine::Text* source = nullptr;
    engine::Vector2 offset{0, -6};
    float alpha = 0.45f;

    void LateUpdate() override;
    // Copies the source now (the template calls it once it is built).
    void Sync();

  private:
    // Its own graphic, found once: a lookup every frame costs more than the copy.
    engine::Weak<engine::Graphic> self_;
    engine::Text* selfLabel_ = nullptr;  // the same graphic when it is a label
};
