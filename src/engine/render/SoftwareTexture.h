#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A texture of the software renderer: plain memory, width x height texels packed as the
// canvas that draws it packs them (alpha in the top byte, straight, not premultiplied).
class SoftwareTexture : public Texture {
  public:
    std::vector<uint32_t> texels;
};

}  // namespace engine
