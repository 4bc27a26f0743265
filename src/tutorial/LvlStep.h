#pragma once
#include <optional>
#include <span>

// One tutorial segment: the level it runs in (as the player sees it, 1-based), the number
// of its first step, and whether it scripts the match (its own pieces, one accepted drop).
struct LvlStep {
    int lvl = 0;
    int step = 0;
    bool isCustomMatch = false;
};

namespace TutorialSegments {

// The four segments, sorted by level: placing and scoring (1), turning (4), grass (5),
// combos (12).
std::span<const LvlStep> Table();

// The segment `level` still has to show a player whose last seen step is `curStep`, if
// any. A stored step at or above a segment's first step marks the segment as seen.
std::optional<LvlStep> Unseen(int level, int curStep);

// The segment that step `step` belongs to, if any.
std::optional<LvlStep> Of(int step);

// The number stored in the profile when the segment starting at `firstStep` ends.
int StoredWhenEnded(int firstStep);

}  // namespace TutorialSegments
