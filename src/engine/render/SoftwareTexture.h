#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A texture of the software renderer: plain memory, width x height texels packed as the
// canvas that draws it packs them (alpha in the top byte, straight, not premultiplied).
// Drawing keeps it alive until the draw is done (made by make_shared, as the renderer does).
class SoftwareTexture : public Texture, public std::enable_shared_from_this<SoftwareTexture> {
  public:
    std::vector<uint32_t> texels;
};

}  // namespace engine
