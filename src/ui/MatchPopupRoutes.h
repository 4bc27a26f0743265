#pragma once

// Answers the match's popup requests (core/MatchPopups.h) with this layer's popups. The
// popup manager installs the routes when it comes up and removes them when it goes.
namespace MatchPopupRoutes {
void Install();
void Remove();
}  // namespace MatchPopupRoutes
