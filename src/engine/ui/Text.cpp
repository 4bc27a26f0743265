/*
 * Keeps a label's text and settings and turns them into textured quads through a TextLayout.
 * Drawing and measuring share the layouter but have separate results and dirty flags, so asking
 * for a preferred size leaves the drawn quads alone. Each path remembers the scale and size it
 * last used and lays out again only when it is dirty or one of its remembered inputs differs.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Text::SetText(std::string_view t) {
    if (t == text_) return;
    text_.assign(t);
    layoutDirty_ = measureDirty_ = true;
    SetVerticesDirty();
}
Font* Text::font() const {
    return font_ ? font_ : Font::Default();
}

TextSettings Text::Settings(float scale, Rect rect) const {
    TextSettings s;
    s.font = font();
    s.boldFont = boldFont_;
    s.fontSize = fontSize_;
    s.scale = scale;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    s.richText = richText_;
    s.rect = rect;
    s.spriteSheet = &spriteSheet_;
    return s;
}

float Text::CurrentScale() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.f;
}

void Text::EnsureLayout(float scale, Rect rect) {
    // Glyphs measured before a renderer existed have no texture yet: lay out again
    // once one appears.
    const Renderer* r = Renderer::current();
    if (!layoutDirty_ && scale == layoutScale_ && rect == layoutRect_ && r == layoutRenderer_)
        return;
    layoutDirty_ = false;
    layoutScale_ = scale;
    layoutRect_ = rect;
    layoutRenderer_ = r;
    layouter_.Layout(text_, Settings(scale, rect), layout_);
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    EnsureLayout(meshScale(), rectTransform()->rect());
    const Color base = color();
    for (const TextQuad& q : layout_.quads) {
        // Sprites keep their own colours and take only the label's alpha; a coloured span
        // multiplies alphas, so 0.5 under a label at 0.5 gives 0.25.
        Color c = q.isSprite   ? Color{1, 1, 1, base.a}
                  : q.hasColor ? Color{q.color.r, q.color.g, q.color.b, q.color.a * base.a}
                               : base;
        vh.SetTexture(q.texture);
        vh.AddRect(q.position, c, q.uv);
    }
}

float Text::preferredWidth() {
    // Both sizes are computed and cached together there.
    preferredHeight();
    return preferredWidth_;
}

float Text::preferredHeight() {
    float scale = CurrentScale();
    Rect rect = rectTransform()->rect();
    // Height is not compared: with vertical overflow forced on below, the rectangle's height
    // cannot change either result.
    if (!measureDirty_ && scale == measureScale_ && rect.width == measureWidth_)
        return preferredHeight_;
    measureDirty_ = false;
    measureScale_ = scale;
    measureWidth_ = rect.width;
    TextSettings s = Settings(scale, rect);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    layouter_.Layout(text_, s, measure_);
    preferredHeight_ = measure_.height;
    // The second pass reuses measure_, so the wrapped height has to be read before it runs.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    layouter_.Layout(text_, s, measure_);
    preferredWidth_ = measure_.width;
    return preferredHeight_;
}

}  // namespace engine
