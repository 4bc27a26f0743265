#pragma once

class Canvas;
class GraphicRaycaster;

// What lifting an object above the dimming adds to it: its own drawing layer and a touch
// receiver, removed again when it is put back.
struct OrderTransform {
    Canvas* canvas = nullptr;
    GraphicRaycaster* graphicRaycaster = nullptr;
};
