#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas. Subclasses emit their mesh in OnPopulateMesh, in the
// local space of their RectTransform; the mesh is cached until SetVerticesDirty(), a
// change of the rectangle or of the canvas scale.
class Graphic : public UIBehaviour {
  public:
    Color color() const { return color_; }
    virtual void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // A multiplier on top of color, owned by controls (button states) so that their
    // tint and a tween of color do not fight.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    RectTransform* rectTransform() const { return transform(); }
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    void SetVerticesDirty() { dirty_ = true; }
    // The cached mesh, rebuilt first when needed. canvasScale: window pixels per unit.
    const VertexHelper& GetMesh(float canvasScale);
    // Whether a world point (window pixels, y up) hits this graphic; scale and rotation
    // honoured. A graphic squashed to nothing is never hit.
    virtual bool Raycast(Vector2 world) const;

    // Whether the drawn vertices are rounded to whole pixels when nothing turns them
    // (labels, so glyphs stay crisp).
    virtual bool pixelSnap() const { return false; }

    // Changes every time the mesh is built again (unique across graphics).
    uint64_t meshSerial() const { return meshSerial_; }
    // The mesh's bounds in local space, and whether it is one opaque axis-aligned quad
    // filling exactly those bounds (what it draws then hides everything below it).
    Rect meshBounds() const { return meshBounds_; }
    bool meshIsOpaqueQuad() const { return meshOpaqueQuad_; }
    // Bounds of the mesh's parts, in local space: a mesh of separate quads (particles,
    // petals) that lie apart covers far less than its bounds. At most kMeshParts; one,
    // the bounds, for any other mesh.
    static constexpr int kMeshParts = 8;
    const std::array<Rect, kMeshParts>& meshParts() const { return meshParts_; }
    int meshPartCount() const { return meshPartCount_; }

    Kind uiKind() const override { return Kind::Graphic; }
    void OnEnable() override { dirty_ = true; }

  protected:
    // Sets a field that shapes the mesh; true (and the mesh marked dirty) if it changed.
    template <class T>
    bool Assign(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        dirty_ = true;
        return true;
    }
    // Default: the rectangle in color.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Subclasses with their own cached state see the scale the mesh is built for.
    float meshScale() const { return meshScale_; }

  private:
    friend class UIRenderer;
    void MeasureMesh();
    void MeasureParts();

    Color color_ = Color::white();
    Color stateTint_ = Color::white();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect meshRect_{};
    float meshScale_ = 1;
    VertexHelper mesh_;
    uint64_t meshSerial_ = 0;
    Rect meshBounds_{};
    bool meshOpaqueQuad_ = false;
    std::array<Rect, kMeshParts> meshParts_{};
    int meshPartCount_ = 0;
    // Where the UI renderer recorded this graphic in the frame it last drew.
    uint64_t drawnFrame_ = 0;
    int drawnIndex_ = -1;
};

}  // namespace engine
