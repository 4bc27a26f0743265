#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

const VertexHelper& Graphic::GetMesh(float canvasScale) {
    Rect r = rectTransform()->rect();
    if (dirty_ || r != meshRect_ || canvasScale != meshScale_) {
        meshRect_ = r;
        meshScale_ = canvasScale;
        dirty_ = false;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    return mesh_;
}

bool Graphic::Raycast(Vector2 world) const {
    const Matrix2D& m = rectTransform()->localToWorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-10f) return false;
    return rectTransform()->rect().Contains(m.Inverse() * world);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.AddRect(rectTransform()->rect(), color_);
}
