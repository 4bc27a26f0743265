#pragma once

class TutorialInGame;

// The 27 scripted steps in four segments: placing and scoring (1-9, level 1), turning
// (10-16, level 4), grass (17-20, level 5) and combos (21-27, level 12). Each step sets
// up what the player sees and names what it waits for; a number with no step does
// nothing.
namespace TutorialScript {

void Run(TutorialInGame& t, int step);

// One segment's steps; false for a number outside it.
bool RunPlacingStep(TutorialInGame& t, int step);
bool RunRotateStep(TutorialInGame& t, int step);
bool RunGrassStep(TutorialInGame& t, int step);
bool RunComboStep(TutorialInGame& t, int step);

}  // namespace TutorialScript
