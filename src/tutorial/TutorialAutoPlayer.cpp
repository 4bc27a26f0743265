/*
 * Watches the tutorial each frame and taps its continue button as a pointer press on one update
 * and a release on the next.
 */
#include "tutorial/TutorialAutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"
#include "tutorial/TutorialInGame.h"

using namespace engine;

void TutorialAutoPlayer::Update() {
    // Release comes before the tutorial checks, so the pointer is lifted even if the tutorial has
    // ended since the press.
    if (pressed) {
        Input::PointerUp(pointerId, at);
        pressed = false;
        readySince = -1;
        ++taps;
        return;
    }
    const TutorialInGame* t = TutorialInGame::IsAlive() ? TutorialInGame::instance : nullptr;
    if (!t || !t->IsShowTutorial() || !t->IsButtonInteractable() ||
        t->curPassCondition != NextStepCondition::BTN_TUT_CLICK) {
        // Losing readiness restarts the full reaction delay.
        readySince = -1;
        return;
    }
    if (readySince < 0) readySince = Time::realtimeSinceStartup;
    if (Time::realtimeSinceStartup - readySince < reactionDelay) return;
    // The button covers the screen; its middle is as good a place as any.
    at = CanvasUnits::ToWindowPixels(
        CanvasUnits::FromWorld(Vector2(t->btnTutorial->transform()->position())));
    Input::PointerDown(pointerId, at);
    pressed = true;
}
