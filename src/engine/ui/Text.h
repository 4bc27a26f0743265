#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;
class Renderer;
struct Sprite;

// A label with rich text. Fonts are measured at fontSize x the canvas scale factor in
// pixels, so text stays sharp at any window size. The layout is cached until the text,
// its settings, its rectangle or the scale change; a colour change only re-tints it.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view t);
    Font* font() const;  // the default font when none was set
    void SetFont(Font* v) { Set(font_, v); }
    Font* boldFont() const { return boldFont_; }
    void SetBoldFont(Font* v) { Set(boldFont_, v); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float v) { Set(fontSize_, v); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor v) { Set(alignment_, v); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { Set(lineSpacing_, v); }
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode v) { Set(hOverflow_, v); }
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode v) { Set(vOverflow_, v); }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { Set(richText_, v); }
    // The sprites <sprite=N> picks from.
    const std::vector<std::shared_ptr<Sprite>>& spriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(std::vector<std::shared_ptr<Sprite>> v) { Set(spriteSheet_, std::move(v)); }

    // Width of the widest line unwrapped; height wrapped at the current width.
    float preferredWidth();
    float preferredHeight();
    bool pixelSnap() const override { return true; }
    // The current layout (after the last draw or measure).
    int lineCount() const { return layout_.lineCount; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    TextSettings Settings(float scale, Rect rect) const;
    float CurrentScale() const;
    void EnsureLayout(float scale, Rect rect);
    template <class T>
    void Set(T& field, T value) {
        if (Assign(field, std::move(value))) layoutDirty_ = measureDirty_ = true;
    }

    std::string text_;
    Font* font_ = nullptr;
    Font* boldFont_ = nullptr;
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Overflow;
    bool richText_ = true;
    std::vector<std::shared_ptr<Sprite>> spriteSheet_;

    TextLayout layouter_;
    TextLayoutResult layout_;
    bool layoutDirty_ = true;
    float layoutScale_ = 0;
    Rect layoutRect_{};
    const Renderer* layoutRenderer_ = nullptr;

    TextLayoutResult measure_;
    bool measureDirty_ = true;
    float measureScale_ = 0, measureWidth_ = -1;
    float preferredWidth_ = 0, preferredHeight_ = 0;
};

}  // namespace engine
