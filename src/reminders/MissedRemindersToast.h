#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// The reminders that fell due while the game was closed, told as the game's own toast once
// the match's popups are up (the desktop has no system to show them meanwhile).
class MissedRemindersToast : public engine::Behaviour {
  public:
    static constexpr const char* kPrefix = "You were reminded: ";

    std::vector<std::string> texts;  // oldest first

    void Update() override;
};
