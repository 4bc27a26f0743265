#pragma once
#include "engine/core/Behaviour.h"

// Holds the match back until the difficulty tables are ready, then switches it on: the
// board draws its random start from the level's statistics when it is created.
class MatchStarter : public engine::Behaviour {
  public:
    engine::GameObject* match = nullptr;
    void Start() override;

  private:
    engine::Routine WaitForLevelData();
};
