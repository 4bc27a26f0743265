#pragma once
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

// Keeps chosen panels inside the screen's safe area: every frame, and at once when the
// window changes size, it takes the current rectangle and, only when it differs from the
// last one, anchors each panel to it and tells the listener. The last area starts at zero,
// so the first frame always fits.
template <class Base>
class SafeAreaFitter : public Base {
  public:
    std::vector<engine::Weak<engine::RectTransform>> parentPanel;
    engine::Rect lastSafeArea{};
    std::function<void(engine::Rect)> OnChangedNotchRect;

    // The rectangle this component keeps the panels in, in screen pixels.
    virtual engine::Rect CurrSafeArea() const = 0;

    void ScalePanel(engine::RectTransform* panel, engine::Rect area) const {
        if (!panel || engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
        const float w = float(engine::Screen::width), h = float(engine::Screen::height);
        panel->SetAnchorMin({area.x / w, area.y / h});
        panel->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
    }

    void Update() override { Refit(); }

    void OnEnable() override {
        Base::OnEnable();
        sizeListener_ = engine::Screen::AddSizeListener([this] { Refit(); });
    }
    void OnDisable() override {
        engine::Screen::RemoveSizeListener(sizeListener_);
        sizeListener_ = 0;
        Base::OnDisable();
    }

  private:
    void Refit() {
        engine::Rect area = CurrSafeArea();
        if (SameRect(area, lastSafeArea)) return;
        for (auto& p : parentPanel) ScalePanel(p.get(), area);
        if (OnChangedNotchRect) OnChangedNotchRect(area);
        lastSafeArea = area;
    }

    static bool SameRect(const engine::Rect& a, const engine::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    int sizeListener_ = 0;
};
