/*
 * Offers the step number to each segment in turn until one claims it.
 */
#include "tutorial/TutorialScript.h"

namespace TutorialScript {

void Run(TutorialInGame& t, int step) {
    if (RunPlacingStep(t, step) || RunRotateStep(t, step) || RunGrassStep(t, step)) return;
    RunComboStep(t, step);
}

}  // namespace TutorialScript
