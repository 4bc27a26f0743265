#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Calls fn(group) for each enabled group from go upwards; fn returns false to stop.
// The walk ends after a group that ignores its parents, or (when stopAtSortingCanvas)
// after the object of an override-sorted canvas.
template <class Fn>
void WalkGroups(const GameObject* go, bool stopAtSortingCanvas, Fn&& fn) {
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* ui = c->IsUIBehaviour() ? static_cast<UIBehaviour*>(c.get()) : nullptr;
            if (!ui || ui->IsDestroying() || !ui->enabled()) continue;
            if (ui->uiKind() == UIBehaviour::Kind::Canvas) {
                if (stopAtSortingCanvas && static_cast<Canvas*>(ui)->overrideSorting()) stop = true;
            } else if (ui->uiKind() == UIBehaviour::Kind::CanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(ui);
                if (!fn(group)) return;
                if (group->ignoreParentGroups()) stop = true;
            }
        }
        if (stop) return;
    }
}
}  // namespace

uint64_t CanvasGroup::interactableSerial() {
    return serial_ + RectTransform::hierarchySerial();
}

float CanvasGroup::GetEffectiveAlpha(const GameObject* go) {
    float a = 1;
    WalkGroups(go, false, [&](CanvasGroup* g) {
        a *= g->alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool blocks = true;
    WalkGroups(go, true, [&](CanvasGroup* g) { return blocks = g->blocksRaycasts(); });
    return blocks;
}

bool CanvasGroup::IsInteractable(const GameObject* go) {
    bool on = true;
    WalkGroups(go, false, [&](CanvasGroup* g) { return on = g->interactable(); });
    return on;
}

}  // namespace engine
