/*
 * Finds the topmost graphic under a screen point by walking a prepared draw list backwards, layers
 * first and then the entries of each layer. Cheap flag and clip tests come before the graphic's
 * own virtual hit test, and the first entry to pass them all ends the search.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

bool GraphicRaycaster::Raycast(const UIDrawList& list, Vector2 screen, RaycastResult& out) {
    // Cleared up front so that a miss leaves a result whose isValid() is false.
    out = {};
    const auto& layers = list.layers();
    const auto& entries = list.entries();
    const auto& clips = list.clips();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!layer->raycastable) continue;
        // The range is half-open, hence the start at end - 1.
        for (int i = layer->end - 1; i >= layer->begin; --i) {
            const UIDrawList::Entry& e = entries[i];
            if (!e.blocksRaycasts || !e.graphic->raycastTarget()) continue;
            // A negative clip index means unclipped. An empty clip rectangle hides its graphic
            // entirely, so it can't be hit.
            if (e.clip >= 0) {
                const Rect& c = clips[e.clip];
                if (c.width <= 0 || c.height <= 0 || !c.Contains(screen)) continue;
            }
            if (!e.graphic->Raycast(screen)) continue;
            out.gameObject = e.graphic->gameObject();
            out.graphic = e.graphic;
            out.screenPosition = screen;
            out.worldPosition = {screen.x, screen.y, 0};
            out.sortingOrder = layer->sortingOrder;
            return true;
        }
    }
    return false;
}

}  // namespace engine
