#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;
class Texture;
struct Sprite;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    Font* font = nullptr;
    Font* boldFont = nullptr;  // null: bold is drawn twice, one pixel apart
    float fontSize = 40;       // canvas units
    float scale = 1;           // window pixels per canvas unit
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool richText = true;
    Rect rect;  // where the text goes, local units
    const std::vector<std::shared_ptr<Sprite>>* spriteSheet = nullptr;
};

// One quad of laid-out text, in the text's local units.
struct TextQuad {
    Rect position;
    Rect uv;  // 0..1 over the texture, v = 0 at the top
    const Texture* texture = nullptr;
    bool isSprite = false;
    bool hasColor = false;  // from a colour tag, else the text's own colour
    Color color{};
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    float width = 0;   // widest line
    float height = 0;  // from the first line's top to the last line's bottom
    int lineCount = 0;
};

// Lays text out with fonts measured at pixel size round(size * scale), in canvas units.
// Reuses out's storage and its own scratch, so re-laying the same text allocates nothing.
class TextLayout {
  public:
    void Layout(std::string_view text, const TextSettings& s, TextLayoutResult& out);

  private:
    struct Item {
        uint32_t codepoint = 0;  // 0 for a sprite, '\n' for a line break
        int span = 0;
        int pixelSize = 0;
        Font* font = nullptr;
        bool fauxBold = false;
        const Sprite* sprite = nullptr;
        float advance = 0;  // units, kerning with the previous item included
        float ascent = 0, descent = 0, lineSkip = 0;  // units
    };
    struct Line {
        int begin = 0, end = 0;  // items
        float width = 0;
        float ascent = 0, descent = 0, lineSkip = 0;
    };
    void BuildItems(std::string_view text, const TextSettings& s);
    void BreakLines(const TextSettings& s);

    std::vector<RichTextSpan> spans_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

// Decodes one UTF-8 code point at i, advancing i; bad bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
