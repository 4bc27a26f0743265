#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "progress/BezierFlight.h"

// Moves its object along a Bézier curve in its parent's space, turning its top along the
// direction of travel. Everything lives here so a flight's callbacks capture only `this`
// and starting one allocates nothing.
class CurveFlyer : public engine::Behaviour {
  public:
    // Runs once when a flight reaches its end (not when it is cut short).
    std::function<void()> onLanded;
    // Where the flight ends, in world space; for whoever handles the landing.
    engine::Vector3 destinationWorld;

    void Fly(const BezierPath& path, float seconds, engine::Ease ease);
    const engine::Tween& Flight() const { return flight_; }
    bool WantsUpdate() const override { return false; }

    // The flyer on an object, added when it has none.
    static CurveFlyer* On(engine::GameObject* go);

  private:
    void Step(float t);
    BezierPath path_;
    engine::Vector2 prev_;
    float heading_ = 0;
    engine::Tween flight_;
};
