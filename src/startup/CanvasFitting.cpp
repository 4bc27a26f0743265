/*
 * Attaches the screen-fitting components to a canvas built in code. The two canvas fitters go
 * through AddFitter, which returns them on an inactive child; the caller fills in what is left and
 * then activates it, which starts the fit. SafeAreaPanel needs no such order.
 */
#include "startup/CanvasFitting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "startup/ScaleCanvasNotchPortrait.h"
#include "startup/SetScreenLoadingPortrait.h"
#include "startup/SetScreenUIPortrait.h"

using namespace engine;

namespace {
// Built inactive so the settings are in place when the creation step fits.
template <class T>
T* AddFitter(GameObject* canvas, const char* name) {
    // The caller must activate the holder, or the fitter never runs.
    GameObject* holder = GameObject::Create(name, canvas->transform());
    holder->SetActive(false);
    T* fitter = holder->AddComponent<T>();
    fitter->canvasUi = canvas->GetComponent<CanvasScaler>();
    return fitter;
}
}  // namespace

SetScreenUIPortrait* CanvasFitting::FitPortrait(GameObject* canvas, EventSystem* events) {
    auto* fitter = AddFitter<SetScreenUIPortrait>(canvas, "ScreenFit");
    // Assigned before activation, so the creation step already finds the event system.
    fitter->dragHold = events;
    fitter->gameObject()->SetActive(true);
    return fitter;
}

SetScreenLoadingPortrait* CanvasFitting::CoverPortrait(GameObject* canvas) {
    auto* fitter = AddFitter<SetScreenLoadingPortrait>(canvas, "ScreenCover");
    fitter->gameObject()->SetActive(true);
    return fitter;
}

RectTransform* CanvasFitting::SafeAreaPanel(RectTransform* parent) {
    GameObject* panel = GameObject::Create("SafeArea", parent);
    panel->transform()->StretchToParent();
    auto* notch = panel->AddComponent<ScaleCanvasNotchPortrait>();
    // Filling the list after AddComponent is early enough: SafeAreaFitter places its panels on an
    // update or a size notice, not when enabled.
    notch->parentPanel.push_back(panel->transform());
    return panel->transform();
}
