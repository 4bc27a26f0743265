/*
 * Holds the settings that shape an image's mesh. The setters go through Assign, so a changed value
 * marks the mesh dirty and an equal one costs no rebuild; the geometry itself is made later, when
 * GetMesh calls OnPopulateMesh.
 */
#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a flat colour rectangle) drawn simple, 9-sliced from the
// sprite's borders, or partly filled.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    // The order of this and the next two enums is the index order of the pivot and angle tables in
    // AddFilled; reorder them together.
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Compares pointers, not contents: after editing a sprite in place, call SetVerticesDirty() to
    // rebuild.
    void SetSprite(std::shared_ptr<Sprite> v) { Assign(sprite_, std::move(v)); }
    Type type() const { return type_; }
    void SetType(Type v) { Assign(type_, v); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod v) { Assign(fillMethod_, v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { Assign(fillOrigin_, v); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { Assign(fillClockwise_, v); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { Assign(fillCenter_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { Assign(preserveAspect_, v); }

    // Sizes the rectangle to the sprite's authored size.
    void SetNativeSize();
    float preferredWidth() const { return sprite_ ? sprite_->size.x : 0; }
    float preferredHeight() const { return sprite_ ? sprite_->size.y : 0; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Rect DrawRect() const;
    Rect SpriteUV() const;
    void AddSliced(VertexHelper& vh, Rect r) const;
    void AddFilled(VertexHelper& vh, Rect r, Rect uv) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    // One number read according to fillMethod_: 1 is Right for Horizontal but Top for Vertical.
    // Changing the method keeps it, so set both when switching.
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool fillCenter_ = true;
    // Has no effect on Sliced images.
    bool preserveAspect_ = false;
};

}  // namespace engine
