#include "devtools/DevInspector.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDump.h"

using namespace engine;

DevInspection InspectAt(Vector2 windowPx) {
    DevInspection out;
    out.pointer = CanvasUnits::FromWindowPixels(windowPx);
    const Vector2 p = out.pointer;
    // The object under the pointer is the smallest one whose rectangle holds it (full-screen
    // layers hold every point); among equals the last, which draws on top. Invisible ones
    // (alpha 0) only count when nothing visible does.
    const nlohmann::json objects = UIDump::Build();
    const nlohmann::json* best = nullptr;
    bool bestVisible = false;
    float bestArea = 0;
    for (const nlohmann::json& o : objects) {
        const auto& r = o["rect"];
        const float x = r["x"], y = r["y"], w = r["width"], h = r["height"];
        if (w <= 0 || h <= 0 || p.x < x || p.y < y || p.x > x + w || p.y > y + h) continue;
        const bool visible = o["alpha"].get<float>() > 0;
        if (bestVisible && !visible) continue;
        if (!best || (visible && !bestVisible) || w * h <= bestArea) {
            best = &o;
            bestVisible = visible;
            bestArea = w * h;
        }
    }
    if (best) {
        const auto& r = (*best)["rect"];
        out.found = true;
        out.path = (*best)["path"];
        out.rect = {r["x"], r["y"], r["width"], r["height"]};
        out.alpha = (*best)["alpha"];
        if (best->contains("text")) out.text = (*best)["text"];
    }
    if (EventSystem* es = EventSystem::current()) {
        RaycastResult hit;
        const Vector2 screen{windowPx.x, static_cast<float>(Screen::height) - windowPx.y};
        if (es->Raycast(screen, hit) && hit.gameObject) out.raycastTarget = hit.gameObject->path();
    }
    return out;
}
