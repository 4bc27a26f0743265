#include "startup/ScreenFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

float ScreenFitter::GetScale(int width, int height, Vector2 scalerReferenceResolution,
                             float scalerMatchWidthOrHeight) {
    float m = scalerMatchWidthOrHeight;
    return std::pow(float(width) / scalerReferenceResolution.x, 1 - m) *
           std::pow(float(height) / scalerReferenceResolution.y, m);
}

int ScreenFitter::RaisedDragThreshold(int current, float dpi, int divisor) {
    return std::max(current, static_cast<int>(dpi * current / divisor));
}

void ScreenFitter::RaiseDragThreshold(EventSystem* events, int divisor) {
    if (events)
        events->pixelDragThreshold =
            RaisedDragThreshold(events->pixelDragThreshold, Screen::dpi, divisor);
}

void ScreenFitter::Awake() {
    Fit();
    // The threshold is raised once: refitting after a resize must not raise it again.
    AfterFirstFit();
}

void ScreenFitter::OnEnable() {
    // A canvas switched off through a resize catches up when it comes back.
    RefitIfResized();
    sizeListener_ = Screen::AddSizeListener([this] { RefitIfResized(); });
}

void ScreenFitter::OnDisable() {
    Screen::RemoveSizeListener(sizeListener_);
    sizeListener_ = 0;
}

void ScreenFitter::Update() {
    RefitIfResized();
}

void ScreenFitter::RefitIfResized() {
    if (Screen::width != width || Screen::height != height) Fit();
}

float ScreenFitter::Fit() {
    width = Screen::width;
    height = Screen::height;
    float aspect = GetScale(height, width, Vector2(float(width), float(height)), 1);
    Rule r = rule();
    if (CanvasScaler* s = canvasUi.get())
        s->matchWidthOrHeight = aspect >= r.threshold ? r.matchAtOrAbove : r.matchBelow;
    // This very frame draws with the new match, whatever order the updates ran in.
    Canvas::ForceUpdateCanvases();
    OnMeasured(aspect);
    return aspect;
}
