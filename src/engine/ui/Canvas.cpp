/*
 * Keeps a registry of enabled canvases and lays out the root ones to cover the window. The layout
 * runs on enable, on each Update, on a scale change and from ForceUpdateCanvases. It takes the
 * scale from an enabled CanvasScaler on the same object, or else from the value last stored.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

void Canvas::SetScaleFactor(float s) {
    // The floor keeps the scale above zero, since ApplyRootLayout divides by it; NaN ends up at
    // the floor too. An enabled scaler replaces the value as soon as the layout runs.
    scaleFactor_ = s > 1e-6f ? s : 1e-6f;
    if (isActiveAndEnabled() && isRootCanvas()) ApplyRootLayout();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Each canvas found on the way up replaces the last, so the topmost wins; with none above, the
    // canvas is its own root.
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

const std::vector<Canvas*>& Canvas::activeCanvases() {
    return Registry();
}

Canvas* Canvas::mainRoot() {
    Canvas* best = nullptr;
    // The strict comparison lets the canvas enabled first win when sorting orders tie.
    for (Canvas* c : Registry())
        if (c->isRootCanvas() && (!best || c->sortingOrder_ < best->sortingOrder_)) best = c;
    return best;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Registry())
        if (c->isRootCanvas()) c->ApplyRootLayout();
}

void Canvas::OnEnable() {
    // Any scene with a canvas draws and dumps without further set-up.
    UIRenderer::Install();
    UIDump::Install();
    Registry().push_back(this);
    if (isRootCanvas()) ApplyRootLayout();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void Canvas::Update() {
    if (isRootCanvas()) ApplyRootLayout();
}

void Canvas::ApplyRootLayout() {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ =
            std::max(1e-6f, scaler->ComputeScale(float(Screen::width), float(Screen::height)));
    RectTransform* rt = transform();
    const float s = scaleFactor_;
    // A 540 x 960 window at scale 0.5 gets a size of 1080 x 1920 units, which the local scale
    // brings back to 540 x 960 pixels.
    const Vector2 size{Screen::width / s, Screen::height / s};
    const Vector2 half{Screen::width * 0.5f, Screen::height * 0.5f};
    // Only touch the transform when something changed: every write bumps its version and
    // would throw away the cached meshes of everything below.
    if (rt->anchorMin() != Vector2{0, 0} || rt->anchorMax() != Vector2{0, 0} ||
        rt->pivot() != Vector2{0.5f, 0.5f} || rt->anchoredPosition() != half ||
        rt->sizeDelta() != size)
        rt->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, half, size);
    if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (rt->localRotationZ() != 0) rt->SetLocalRotationZ(0);
}

}  // namespace engine
