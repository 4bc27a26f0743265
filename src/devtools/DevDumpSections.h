#pragma once

// State-dump sections for what the developer overlay shows beyond the match: "profile"
// (the player file), "savedMatch", "difficulty" (table, level, quotas and the
// player-modelling answer), "configSource" (where each remote setting came from) and
// "analyticsRun" (the events of this run, once the overlay taps them). The overlay reads
// them through the dump like every other section, so a dump file shows the same.
namespace DevDumpSections {
void Install();    // once; later calls do nothing
void Uninstall();  // tests
}  // namespace DevDumpSections
