#pragma once
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

// A canvas. A root canvas (no canvas above it) is a screen-space overlay: its rectangle
// covers the window, scaled by scaleFactor, so world space is window pixels with the
// origin at the bottom-left. A nested canvas with overrideSorting draws, and takes
// raycasts, in its own sortingOrder among all canvases, above equal orders before it.
class Canvas : public UIBehaviour {
  public:
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Root or override-sorted: a canvas that draws as its own layer.
    bool isSortingRoot() const { return overrideSorting_ || isRootCanvas(); }

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& activeCanvases();
    // The root canvas drawn first (lowest sortingOrder), or null.
    static Canvas* mainRoot();
    // Applies scalers and the window size to every root canvas now.
    static void ForceUpdateCanvases();

    Kind uiKind() const override { return Kind::Canvas; }
    bool WantsUpdate() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ApplyRootLayout();
    float scaleFactor_ = 1;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
