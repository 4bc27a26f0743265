// The face of last resort, shared by every backend.
#include <cmath>

#include "engine/render/TtfFont.h"

namespace engine {

GlyphInfo MissingFont::Glyph(uint32_t codepoint, int pixelSize) {
    GlyphInfo g;
    g.advance = codepoint == ' ' ? pixelSize / 4 : pixelSize / 2;
    return g;
}

LineMetrics MissingFont::Metrics(int pixelSize) {
    return {static_cast<int>(std::lround(pixelSize * 0.8)),
            static_cast<int>(std::lround(pixelSize * 0.2)),
            static_cast<int>(std::lround(pixelSize * 1.2))};
}

}  // namespace engine
