#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Every graphic of every canvas in drawing order, with what the canvas walk knows about
// it: the canvas-group alpha and raycast blocking, the mask clip and the canvas scale.
// Built fresh each time from the hierarchy, reusing its storage. Raycasts run over the
// same list backwards.
class UIDrawList {
  public:
    struct Entry {
        Graphic* graphic = nullptr;
        float alpha = 1;
        bool blocksRaycasts = true;
        int clip = -1;    // index into clips(), -1 for none
        float scale = 1;  // window pixels per canvas unit
    };
    // A canvas that draws as its own layer: a root canvas, or an override-sorted one.
    struct Layer {
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        bool raycastable = false;  // has a GraphicRaycaster (its own or its root's)
        int begin = 0, end = 0;    // entries
    };

    void Build();
    // Layers sorted by sortingOrder; equal orders keep hierarchy order.
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Clip rectangles in world space (window pixels, y up); empty when fully clipped.
    const std::vector<Rect>& clips() const { return clips_; }

  private:
    void Visit(GameObject* go, float alpha, bool blocks, int clip, bool layerRoot, float scale);
    std::vector<Layer> layers_;
    std::vector<Entry> entries_;
    std::vector<Rect> clips_;
    std::vector<Canvas*> pending_;
};

}  // namespace engine
