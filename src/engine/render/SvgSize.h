#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The size an SVG document declares on its root element (width and height, in pixels at
// 96 dpi, rounded up as the rasteriser rounds its default output). Reading it costs
// nothing next to rasterising the document only to learn its size. nullopt when the root
// does not give both in absolute units (a percentage, font-relative or missing size):
// the caller then asks the rasteriser.
std::optional<Vector2> SvgDeclaredSize(std::string_view svgText);

}  // namespace engine
