#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Rich-text markup, parsed without fonts:
//   <color=#rrggbb> / <color=#rrggbbaa> ... </color>   (nestable)
//   <sprite=N>                                         (an inline sprite of the sheet)
//   <b> ... </b>, <size=N> ... </size>                 (N in canvas units)
// Anything else, a malformed tag, or a closing tag with nothing open is text as written.
// A tag left open runs to the end.
struct RichTextStyle {
    bool hasColor = false;
    Color color{};
    bool bold = false;
    float size = 0;  // 0: the text's own size
    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextSpan {
    std::string text;  // UTF-8; for a sprite, the tag as written
    RichTextStyle style;
    int sprite = -1;  // >= 0: an inline sprite with that index
    bool operator==(const RichTextSpan&) const = default;
};

// "#rrggbb" or "#rrggbbaa", as in a colour tag; false (and `out` untouched) otherwise.
bool ParseHexColor(std::string_view s, Color& out);

// Fills `out` (cleared first; its capacity is reused).
void ParseRichText(std::string_view markup, std::vector<RichTextSpan>& out);
std::vector<RichTextSpan> ParseRichText(std::string_view markup);

}  // namespace engine
