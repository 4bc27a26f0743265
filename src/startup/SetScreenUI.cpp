/*
 * Stores the measured aspect and, if a camera is set, picks its size.
 */
#include "startup/SetScreenUI.h"

using namespace engine;

void SetScreenUI::OnMeasured(float aspect) {
    scaler = aspect;
    if (Camera2D* cam = scaleModel.get())
        cam->orthographicSize = aspect >= kAspect ? kCameraSizeAtOrAbove : kCameraSizeBelow;
}
