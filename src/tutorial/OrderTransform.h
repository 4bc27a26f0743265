#pragma once

namespace engine {
class Canvas;
class GraphicRaycaster;
}  // namespace engine

// What lifting an object above the dimming adds to it: its own drawing layer and a touch
// receiver, removed again when it is put back.
struct OrderTransform {
    engine::Canvas* canvas = nullptr;
    engine::GraphicRaycaster* graphicRaycaster = nullptr;
};
