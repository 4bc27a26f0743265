#pragma once

namespace engine {
class EventSystem;
class GameObject;
class RectTransform;
}  // namespace engine
class SetScreenUIPortrait;
class SetScreenLoadingPortrait;

// The fittings a portrait scene's root canvases take. Each adds its component on a child
// of the canvas, filled before its creation step runs.
struct CanvasFitting {
    // A canvas whose whole layout must stay visible: it fits inside any screen. With an
    // event system, its drag threshold follows the screen's density.
    static SetScreenUIPortrait* FitPortrait(engine::GameObject* canvas,
                                            engine::EventSystem* events);
    // A canvas of full-screen pictures: they cover any screen, cropped at the edges.
    static SetScreenLoadingPortrait* CoverPortrait(engine::GameObject* canvas);
    // A stretched panel under `parent` kept clear of the top and bottom insets (notch,
    // home bar); put the content that must not hide under them inside it.
    // Its ScaleCanvasNotchPortrait is on the panel's object.
    static engine::RectTransform* SafeAreaPanel(engine::RectTransform* parent);
};
