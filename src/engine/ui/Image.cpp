/*
 * Turns a sprite and its fill settings into mesh quads or a radial fan. OnPopulateMesh first fits
 * the rectangle with DrawRect, then hands it to a plain quad, AddSliced or AddFilled, with
 * SpriteUV supplying the texture area. Filling crops position and texture together, so the picture
 * is uncovered rather than squeezed. Hit testing is inherited and ignores all this: an image
 * filled to 10% is still hit over its whole rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/RadialFill.h"

namespace engine {

namespace {
constexpr float kMinFill = 0.001f;
}

void Image::SetFillAmount(float f) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and keeps the
    // cached mesh.
    Assign(fillAmount_, Mathf::Clamp01(f));
}

// Does nothing without a sprite. The mesh needs no dirty mark here, since GetMesh notices a
// changed rectangle by itself.
void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    Vector2 anchorSpan = rt->anchorMax() - rt->anchorMin();
    // Stretched axes stay stretched; only the fixed ones take the sprite's size.
    Vector2 sd = rt->sizeDelta();
    if (anchorSpan.x == 0) sd.x = sprite_->size.x;
    if (anchorSpan.y == 0) sd.y = sprite_->size.y;
    rt->SetSizeDelta(sd);
}

Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    // The size checks keep the ratios below from dividing by zero. Sliced images ignore the aspect
    // setting and fill the rectangle.
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced || sprite_->size.x <= 0 ||
        sprite_->size.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // Fit the sprite's aspect inside the rectangle, keeping the pivot where it is.
    float spriteRatio = sprite_->size.x / sprite_->size.y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        // A square sprite in a 200x100 rectangle becomes 100 wide; with pivot.x 0.5 it moves right
        // by 50, so the pivot stays at 100.
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

Rect Image::SpriteUV() const {
    // Without a usable texture the full 0 to 1 range is returned, which also avoids dividing by a
    // zero size.
    if (!sprite_ || !sprite_->texture || sprite_->texture->width <= 0 ||
        sprite_->texture->height <= 0)
        return {0, 0, 1, 1};
    float tw = float(sprite_->texture->width), th = float(sprite_->texture->height);
    const Rect& p = sprite_->pixelRect;
    return {p.x / tw, p.y / th, p.width / tw, p.height / th};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.SetTexture(sprite_ ? sprite_->texture.get() : nullptr);
    Rect r = DrawRect();
    switch (type_) {
        case Type::Simple:
            vh.AddRect(r, color(), SpriteUV());
            break;
        case Type::Sliced:
            // A sprite without borders has nothing to slice and is drawn as one stretched quad.
            if (sprite_ && sprite_->hasBorder())
                AddSliced(vh, r);
            else
                vh.AddRect(r, color(), SpriteUV());
            break;
        case Type::Filled:
            AddFilled(vh, r, SpriteUV());
            break;
    }
}

// Needs a sprite; OnPopulateMesh checks for one before calling.
void Image::AddSliced(VertexHelper& vh, Rect r) const {
    const Sprite& s = *sprite_;
    Rect uv = SpriteUV();
    // Borders in canvas units on screen; shrunk together when the rectangle is smaller.
    float l = s.borderL, rgt = s.borderR, b = s.borderB, t = s.borderT;
    if (l + rgt > r.width && l + rgt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = r.width / (l + rgt);
        l *= k;
        rgt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    // The same borders in uv, from the sprite's authored size.
    float uPerUnit = s.size.x > 0 ? uv.width / s.size.x : 0;
    float vPerUnit = s.size.y > 0 ? uv.height / s.size.y : 0;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rgt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture borders use the unshrunk sizes: in a small rectangle the corners are scaled down,
    // not cut off.
    const float us[4] = {uv.xMin(), uv.xMin() + s.borderL * uPerUnit,
                         uv.xMax() - s.borderR * uPerUnit, uv.xMax()};
    // v runs downwards: the bottom row of the rectangle is the bottom of the texture.
    const float vs[4] = {uv.yMax(), uv.yMax() - s.borderB * vPerUnit,
                         uv.yMin() + s.borderT * vPerUnit, uv.yMin()};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter_) continue;
            // Skips columns and rows that a missing border or the shrinking above left without
            // size.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            Rect pos{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            // Since v falls as iy rises, the upper edge vs[iy + 1] is the smaller value and keeps
            // the height positive.
            Rect tex{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            vh.AddRect(pos, color(), tex);
        }
}

void Image::AddFilled(VertexHelper& vh, Rect r, Rect uv) const {
    const float f = fillAmount_;
    // Nothing is emitted, so the mesh stays empty.
    if (f < kMinFill) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            Rect pos = r, tex = uv;
            pos.width = r.width * f;
            tex.width = uv.width * f;
            // At 0.25 from the right, a 200 wide rectangle draws its last 50 units with the last
            // quarter of the texture.
            if (fillOrigin_ == int(OriginHorizontal::Right)) {
                pos.x = r.xMax() - pos.width;
                tex.x = uv.xMax() - tex.width;
            }
            vh.AddRect(pos, color(), tex);
            return;
        }
        case FillMethod::Vertical: {
            Rect pos = r, tex = uv;
            pos.height = r.height * f;
            tex.height = uv.height * f;
            if (fillOrigin_ == int(OriginVertical::Top))
                pos.y = r.yMax() - pos.height;  // texture top stays at uv.y
            else
                tex.y = uv.yMax() - tex.height;
            vh.AddRect(pos, color(), tex);
            return;
        }
        default:
            break;
    }
    // Radial fills: a pivot, the span of directions it covers (counter-clockwise order),
    // and the amount of that span swept. Clockwise starts at the counter-clockwise end.
    Vector2 pivot = r.center();
    float lo = 0, span = 360;
    // Masking keeps any stored origin within the four-entry tables below.
    const int o = fillOrigin_ & 3;
    if (fillMethod_ == FillMethod::Radial90) {
        const Vector2 at[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // Degrees counter-clockwise from the right, chosen so that the quarter turn from each
        // corner points into the rectangle: 0 to 90 from bottom-left, 270 to 360 from top-left.
        const float from[4] = {0, 270, 180, 90};
        pivot = at[o];
        lo = from[o];
        span = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vector2 at[4] = {{r.center().x, r.yMin()},
                               {r.xMin(), r.center().y},
                               {r.center().x, r.yMax()},
                               {r.xMax(), r.center().y}};
        // The half turn from each edge's middle also faces inwards; from the left edge it runs
        // from 270 to 450, past the full circle.
        const float from[4] = {0, 270, 180, 90};
        pivot = at[o];
        lo = from[o];
        span = 180;
    } else {
        const float start[4] = {270, 0, 90, 180};
        lo = start[o];
        span = 360;
        // A full turn starts and ends at the same ray, whichever the direction.
        AddRadialFan(vh, r, uv, pivot, lo, (fillClockwise_ ? -span : span) * f, color());
        return;
    }
    // Half of a clockwise quarter from bottom-left starts at 90 and sweeps -45, ending at 45.
    if (fillClockwise_)
        AddRadialFan(vh, r, uv, pivot, lo + span, -span * f, color());
    else
        AddRadialFan(vh, r, uv, pivot, lo, span * f, color());
}

}  // namespace engine
