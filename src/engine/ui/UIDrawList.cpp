/*
 * Flattens the canvas hierarchy into one list of graphics in drawing order. Build queues the root
 * canvases in pending_, and each queued canvas becomes a layer whose objects Visit walks depth
 * first, appending entries and clips. An override-sorted canvas met on the way is queued instead
 * of entered, so a layer's entries stay one contiguous range. Only the layers are sorted at the
 * end: entries stay in walk order, so drawing order comes from going through the layers and their
 * begin/end ranges.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
// Rectangles that do not meet give zero size, never a negative one: x spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool HasRaycaster(const Canvas* c) {
    auto* r = c->GetComponent<GraphicRaycaster>();
    return r && r->enabled();
}

// A nested canvas under a disabled canvas is hidden with it.
bool AncestorCanvasDisabled(const Canvas* c) {
    // Starts at the parent because Visit queues a nested canvas only after finding the canvas
    // itself enabled.
    for (GameObject* g = c->gameObject()->parent(); g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* other = dynamic_cast<Canvas*>(comp.get()); other && !other->enabled())
                return true;
    return false;
}
}  // namespace

void UIDrawList::Build() {
    layers_.clear();
    entries_.clear();
    clips_.clear();
    pending_.clear();
    for (Canvas* c : Canvas::activeCanvases())
        if (c->isRootCanvas()) pending_.push_back(c);
    // Override-sorted canvases found during a walk are appended and walked in turn.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied out of pending_, and the loop goes by index, because Visit may append to pending_
        // and move its storage.
        Canvas* c = pending_[i];
        Canvas* root = c->rootCanvas();
        bool isRoot = root == c;
        if (!isRoot && AncestorCanvasDisabled(c)) continue;
        Layer layer;
        layer.canvas = c;
        layer.sortingOrder = c->sortingOrder();
        layer.raycastable = HasRaycaster(c) || HasRaycaster(root);
        layer.begin = static_cast<int>(entries_.size());
        // Alpha flows into a nested layer from the groups above it; raycast blocking and
        // masks start afresh at an override-sorted canvas.
        float alpha = isRoot ? 1.f : CanvasGroup::GetEffectiveAlpha(c->gameObject()->parent());
        // The starting alpha stops at the parent, since Visit applies a group on the canvas's own
        // object itself. layerRoot is true so that an override-sorted canvas is not queued again
        // by its own walk, which would never end.
        Visit(c->gameObject(), alpha, true, -1, true, root->scaleFactor());
        layer.end = static_cast<int>(entries_.size());
        layers_.push_back(layer);
    }
    // Few layers: an insertion sort keeps equal orders stable and allocates nothing.
    for (size_t i = 1; i < layers_.size(); ++i)
        for (size_t j = i; j > 0 && layers_[j - 1].sortingOrder > layers_[j].sortingOrder; --j)
            std::swap(layers_[j - 1], layers_[j]);
}

// alpha and blocks are by-value copies: what an object's groups do to them reaches its own
// graphics and its children, but not its siblings.
void UIDrawList::Visit(GameObject* go, float alpha, bool blocks, int clip, bool layerRoot,
                       float scale) {
    if (!go->activeSelf()) return;
    bool hasGraphic = false;
    int childClip = clip;  // a mask clips what is below it, not its own graphic
    for (auto& comp : go->components()) {
        auto* ui = comp->IsUIBehaviour() ? static_cast<UIBehaviour*>(comp.get()) : nullptr;
        if (!ui || ui->IsDestroying()) continue;
        switch (ui->uiKind()) {
            case UIBehaviour::Kind::Canvas: {
                // Build has already opened a layer for this canvas, so its sorting flag must not
                // be acted on again.
                if (layerRoot) break;
                auto* c = static_cast<Canvas*>(ui);
                if (!c->enabled()) return;  // a disabled canvas hides its content
                if (c->overrideSorting()) {
                    // Its entries are appended once the current layer is closed, and its place
                    // among the layers then depends on its sortingOrder.
                    pending_.push_back(c);
                    return;
                }
                break;
            }
            case UIBehaviour::Kind::CanvasGroup: {
                if (!ui->enabled()) break;
                auto* g = static_cast<CanvasGroup*>(ui);
                // With 0.5 coming from above and a group alpha of 0.4, the result is 0.2, or 0.4
                // when the group ignores its parents.
                if (g->ignoreParentGroups()) {
                    alpha = g->alpha();
                    blocks = g->blocksRaycasts();
                } else {
                    alpha *= g->alpha();
                    blocks = blocks && g->blocksRaycasts();
                }
                break;
            }
            case UIBehaviour::Kind::RectMask: {
                if (!ui->enabled()) break;
                Rect r = static_cast<RectMask2D*>(ui)->WorldBounds();
                // Each clip is already cut by the ones above it, so an entry needs just one index.
                // Clips are only appended during a build, which keeps earlier indices valid.
                clips_.push_back(childClip >= 0 ? Intersect(clips_[childClip], r) : r);
                childClip = static_cast<int>(clips_.size()) - 1;
                break;
            }
            case UIBehaviour::Kind::Graphic:
                hasGraphic = hasGraphic || ui->enabled();
                break;
            default:
                break;
        }
    }
    // A second pass, so that a group listed after the graphic among the components still affects
    // it.
    if (hasGraphic)
        for (auto& comp : go->components()) {
            auto* ui = comp->IsUIBehaviour() ? static_cast<UIBehaviour*>(comp.get()) : nullptr;
            if (ui && !ui->IsDestroying() && ui->enabled() &&
                ui->uiKind() == UIBehaviour::Kind::Graphic)
                entries_.push_back({static_cast<Graphic*>(ui), alpha, blocks, clip, scale});
        }
    // Children come after the object's own graphics and so draw over them.
    for (auto& child : go->children()) Visit(child.get(), alpha, blocks, childClip, false, scale);
}

}  // namespace engine
