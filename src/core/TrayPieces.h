#pragma once
#include <vector>

#include "core/DropPlanner.h"

namespace TrayPieces {
// The tray's pieces as the planner weighs them, one per slot (an empty slot has an empty
// grid). A piece may turn only when the player can pay for it: a piece already turned
// turns on for free, else it needs a rotate in the balance. Empty while no match runs.
std::vector<DropPlanner::Piece> ForPlanner();
}  // namespace TrayPieces
