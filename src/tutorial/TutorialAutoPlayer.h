#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// The tutorial side of --autoplay: taps the continue button through the pointer path once
// it takes taps and has been ready a moment, as a reading player would. The drops and
// turns a step asks for are the match autoplayer's, told through the tutorial gate.
class TutorialAutoPlayer : public engine::Behaviour {
  public:
    int pointerId = 8;           // a touch of its own, apart from the match autoplayer's
    float reactionDelay = 0.6f;  // seconds of real time the button is ready before the tap

    void Update() override;
    int Taps() const { return taps; }

  private:
    double readySince = -1;
    bool pressed = false;
    engine::Vector2 at;
    int taps = 0;
};
