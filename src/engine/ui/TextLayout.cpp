/*
 * Lays out styled text as textured quads in canvas units, with y up. BuildItems turns the spans
 * into one item per character or sprite, BreakLines groups the items into lines, and Layout stacks
 * the lines, aligns them and emits quads. Fonts are measured in whole pixels at size times scale,
 * and the results are divided by scale. Items, lines and spans live in members that each call
 * overwrites, and an item refers to its style by span index, so the spans must stay as they are
 * until the quads are made.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A bad lead byte or a sequence cut off by the end costs one byte, so decoding moves forward
    // on bad input too.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        // The offending byte is not consumed, as it may start the next character.
        if ((b & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

namespace {
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

Rect UVOf(const Texture* t, const Rect& px) {
    if (!t || t->width <= 0 || t->height <= 0) return {0, 0, 1, 1};
    float w = float(t->width), h = float(t->height);
    return {px.x / w, px.y / h, px.width / w, px.height / h};
}
}  // namespace

void TextLayout::BuildItems(std::string_view text, const TextSettings& s) {
    items_.clear();
    if (s.richText) {
        ParseRichText(text, spans_);
    } else {
        spans_.resize(1);
        spans_[0] = {};
        spans_[0].text.assign(text);
    }
    const float scale = s.scale > 0 ? s.scale : 1;
    for (int si = 0; si < int(spans_.size()); ++si) {
        const RichTextSpan& span = spans_[si];
        Item base;
        base.span = si;
        float size = span.style.size > 0 ? span.style.size : s.fontSize;
        // Size 40 at scale 1.5 asks the font for 60 pixels; the minimum of 1 covers tiny scales.
        base.pixelSize = std::max(1, int(std::lround(size * scale)));
        base.font = span.style.bold && s.boldFont ? s.boldFont : s.font;
        base.fauxBold = span.style.bold && !s.boldFont;
        if (!base.font) continue;
        LineMetrics lm = base.font->Metrics(base.pixelSize);
        base.ascent = std::abs(lm.ascent) / scale;
        base.descent = std::abs(lm.descent) / scale;
        base.lineSkip = std::max(lm.lineSkip, lm.ascent + std::abs(lm.descent)) / scale;

        if (span.sprite >= 0 && s.spriteSheet && span.sprite < int(s.spriteSheet->size()) &&
            (*s.spriteSheet)[span.sprite]) {
            const Sprite* sp = (*s.spriteSheet)[span.sprite].get();
            Item it = base;
            it.sprite = sp;
            // The sprite is as tall as the font's ascent plus descent and keeps its proportions:
            // 64 x 32 in a height of 40 advances 80.
            float h = base.ascent + base.descent;
            it.advance = sp->size.y > 0 ? h * sp->size.x / sp->size.y : h;
            items_.push_back(it);
            continue;
        }
        // Text, or a sprite tag the sheet cannot serve, shown as written.
        const float boldExtra = base.fauxBold ? 1.f / scale : 0.f;
        uint32_t prev = 0;
        for (size_t i = 0; i < span.text.size();) {
            uint32_t cp = DecodeUtf8(span.text, i);
            // Dropped, so a carriage return plus newline counts as one line break.
            if (cp == '\r') continue;
            Item it = base;
            it.codepoint = cp;
            if (cp != '\n') {
                GlyphInfo g = base.font->Glyph(cp, base.pixelSize);
                int kern = prev ? base.font->Kerning(prev, cp, base.pixelSize) : 0;
                // boldExtra makes room for the second copy that Layout draws one pixel to the
                // right.
                it.advance = (g.advance + kern) / scale + boldExtra;
            }
            prev = cp == '\n' ? 0 : cp;
            items_.push_back(it);
        }
    }
}

void TextLayout::BreakLines(const TextSettings& s) {
    lines_.clear();
    const float maxW = s.rect.width;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && maxW > 0;
    // Closes the line of items [b, e). Trailing spaces stay in the range but not in its width, so
    // they do not shift centred or right-aligned text.
    auto finish = [&](int b, int e) {
        Line ln;
        ln.begin = b;
        ln.end = e;
        int last = e;
        while (last > b && items_[last - 1].codepoint && IsSpace(items_[last - 1].codepoint))
            --last;
        for (int k = b; k < last; ++k) ln.width += items_[k].advance;
        for (int k = b; k < e; ++k) {
            ln.ascent = std::max(ln.ascent, items_[k].ascent);
            ln.descent = std::max(ln.descent, items_[k].descent);
            ln.lineSkip = std::max(ln.lineSkip, items_[k].lineSkip);
        }
        if (b == e) {  // an empty line keeps the height of the text around it
            // The newline that ended the line is the first choice; after a final newline no item
            // follows, so that newline, now the last item, is used.
            const Item* ref = e < int(items_.size()) ? &items_[e]
                              : b > 0                ? &items_[b - 1]
                                                     : nullptr;
            if (ref) {
                ln.ascent = ref->ascent;
                ln.descent = ref->descent;
                ln.lineSkip = ref->lineSkip;
            }
        }
        lines_.push_back(ln);
    };
    if (items_.empty()) return;
    int start = 0, lastSpace = -1;
    float x = 0;
    for (int k = 0; k < int(items_.size()); ++k) {
        const Item& it = items_[k];
        if (it.codepoint == '\n') {
            finish(start, k);
            start = k + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        const bool space = it.codepoint && IsSpace(it.codepoint);
        // Spaces do not cause a break and may hang past the edge; k > start gives even an item
        // wider than the rectangle a line of its own. With width 100 and advances of 30, "ab cd"
        // overflows at c, closes "ab" and restarts at c with x = 0.
        if (wrap && !space && k > start && x + it.advance > maxW + 1e-3f) {
            if (lastSpace > start) {  // break at the last space; it is dropped
                finish(start, lastSpace);
                start = lastSpace + 1;
            } else {  // one long word: break inside it
                finish(start, k);
                start = k;
            }
            lastSpace = -1;
            x = 0;
            // Items after the space were already passed, so their widths count towards the new
            // line.
            for (int j = start; j < k; ++j) x += items_[j].advance;
        }
        if (space) lastSpace = k;
        x += it.advance;
    }
    finish(start, int(items_.size()));
}

void TextLayout::Layout(std::string_view text, const TextSettings& s, TextLayoutResult& out) {
    out.quads.clear();
    out.width = out.height = 0;
    out.lineCount = 0;
    BuildItems(text, s);
    BreakLines(s);
    if (lines_.empty()) return;
    const float scale = s.scale > 0 ? s.scale : 1;

    // Baselines from the block's top (0) downwards.
    int kept = 0;
    float baseline = 0, bottom = 0;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const Line& ln = lines_[i];
        // With ascent 30, descent 10, lineSkip 45 and spacing 1, the baselines are -30 and -75 and
        // the bottoms -40 and -85. Truncate in a height of 60 keeps one line, and the block height
        // becomes 40.
        float b = i == 0 ? -ln.ascent : baseline - ln.lineSkip * s.lineSpacing;
        float lineBottom = b - ln.descent;
        if (s.verticalOverflow == VerticalWrapMode::Truncate && -lineBottom > s.rect.height + 1e-3f)
            break;
        baseline = b;
        bottom = lineBottom;
        ++kept;
    }
    out.lineCount = kept;
    out.height = -bottom;
    for (int i = 0; i < kept; ++i) out.width = std::max(out.width, lines_[i].width);

    // The alignment value counts in rows of three: 5 gives ax 2 and ay 1, right-aligned and
    // vertically centred.
    const int ax = int(s.alignment) % 3, ay = int(s.alignment) / 3;
    const Rect& r = s.rect;
    float top = ay == 0   ? r.yMax()
                : ay == 1 ? r.center().y + out.height / 2
                          : r.yMin() + out.height;
    baseline = top;
    for (int i = 0; i < kept; ++i) {
        const Line& ln = lines_[i];
        baseline = i == 0 ? top - ln.ascent : baseline - ln.lineSkip * s.lineSpacing;
        float pen = ax == 0   ? r.xMin()
                    : ax == 1 ? r.center().x - ln.width / 2
                              : r.xMax() - ln.width;
        for (int k = ln.begin; k < ln.end; ++k) {
            const Item& it = items_[k];
            const RichTextStyle& st = spans_[it.span].style;
            if (it.sprite) {
                TextQuad q;
                q.position = {pen, baseline - it.descent, it.advance, it.ascent + it.descent};
                q.texture = it.sprite->texture.get();
                q.uv = UVOf(q.texture, it.sprite->pixelRect);
                q.isSprite = true;
                out.quads.push_back(q);
            } else if (!IsSpace(it.codepoint)) {
                GlyphInfo g = it.font->Glyph(it.codepoint, it.pixelSize);
                if (g.valid && g.texture && g.width > 0 && g.height > 0) {
                    TextQuad q;
                    float w = g.width / scale, h = g.height / scale;
                    // bearingY is measured up to the glyph's top, so subtracting the height gives
                    // the bottom edge.
                    q.position = {pen + g.bearingX / scale, baseline + g.bearingY / scale - h, w,
                                  h};
                    q.texture = g.texture;
                    q.uv = UVOf(g.texture, g.pixelRect);
                    q.hasColor = st.hasColor;
                    q.color = st.color;
                    out.quads.push_back(q);
                    // With no bold font set, a second copy one pixel to the right thickens the
                    // strokes.
                    if (it.fauxBold) {
                        q.position.x += 1 / scale;
                        out.quads.push_back(q);
                    }
                }
            }
            pen += it.advance;
        }
    }
}

}  // namespace engine
