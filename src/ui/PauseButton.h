#pragma once
#include "engine/core/Behaviour.h"

// The pause button of the match screen: opens the side menu, or, when a forced ad is
// due, shows it and then the settings. A tap while a piece is held does nothing.
class PauseButton : public engine::Behaviour {
  public:
    void OnClickPause();
    bool WantsUpdate() const override { return false; }
};
