/*
 * Answers which tutorial segment a level still owes, which one a step belongs to and what to store
 * at its end, all from one table. The rows must stay sorted by level and by step, since the loops
 * rely on both.
 */
#include "tutorial/LvlStep.h"

#include <array>

namespace {

constexpr std::array<LvlStep, 4> kLvlSteps{{
    {1, 1, true},
    {4, 10, true},
    {5, 17, false},
    {12, 21, true},
}};
// The last step of the whole script; segment n ends where segment n + 1 begins.
constexpr int kLastStep = 27;

}  // namespace

namespace TutorialSegments {

std::span<const LvlStep> Table() {
    return kLvlSteps;
}

std::optional<LvlStep> Unseen(int level, int curStep) {
    for (const LvlStep& row : kLvlSteps) {
        if (row.lvl > level) break;
        if (row.lvl != level) continue;
        if (row.step <= curStep) return std::nullopt;
        return row;
    }
    return std::nullopt;
}

std::optional<LvlStep> Of(int step) {
    std::optional<LvlStep> found;
    for (const LvlStep& row : kLvlSteps)
        if (row.step <= step && step <= kLastStep) found = row;
    // Later rows overwrite earlier ones: step 12 matches the rows starting at 1 and 10 and yields
    // the latter.
    return found;
}

// Two below the next segment's first step: 1 gives 10 - 2 = 8, and 21 gives 28 - 2 = 26.
int StoredWhenEnded(int firstStep) {
    for (size_t i = 0; i < kLvlSteps.size(); ++i)
        if (kLvlSteps[i].step == firstStep)
            return (i + 1 < kLvlSteps.size() ? kLvlSteps[i + 1].step : kLastStep + 1) - 2;
    return firstStep;
}

}  // namespace TutorialSegments
