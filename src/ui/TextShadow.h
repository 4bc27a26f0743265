#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

class Graphic;
class Text;

// A drop shadow for a label over a busy background: a graphic drawn just before the
// source label, following its place and fade (and, when it is a label too, its text).
// It is not counted as a visible text.
class TextShadow : public MonoBehaviour {
  public:
    Text* source = nullptr;
    Vector2 offset{0, -6};
    float alpha = 0.45f;

    void LateUpdate() override;
    // Copies the source now (the template calls it once it is built).
    void Sync();

  private:
    // Its own graphic, found once: a lookup every frame costs more than the copy.
    Weak<Graphic> self_;
    Text* selfLabel_ = nullptr;  // the same graphic when it is a label
};
