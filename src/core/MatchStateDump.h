#pragma once

// The match core's sections of the state dump: "board", "tray", "cellCenters", "stats".
// Positions are canvas units (x from the left, y from the top), so a script can aim.
namespace MatchStateDump {
// Adds the sections once per run; each answers null while no match is loaded.
void Register();
}  // namespace MatchStateDump
