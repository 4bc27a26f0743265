#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Sprites by name from assets/sprites/<name>.svg, rasterised for the screen's real pixel
// density: a sprite authored at W x H canvas units becomes W*pixelScale x H*pixelScale
// pixels. Missing files give a visible error sprite and a log line, never a crash.
// Without a renderer (logic tests) sprites have their size but no texture.
class Sprites {
  public:
    // name: file name without ".svg"; size: authored size in canvas units (0,0 = the SVG's own).
    static std::shared_ptr<Sprite> Get(const std::string& name, Vector2 size = {0, 0});
    // 9-slice: borders in canvas units (left, bottom, right, top).
    static std::shared_ptr<Sprite> GetSliced(const std::string& name, Vector2 size, float l,
                                             float b, float r, float t);
    // Canvas units -> pixels. Changing it re-rasterises lazily: a sprite handed out keeps
    // its identity and gets a new texture at the next RefreshStale (the app calls it once
    // a frame) or Get.
    static void SetPixelScale(float s);
    static float pixelScale();
    static void RefreshStale();
    static void Clear();
    static void SetDirectory(const std::string& dir);
};

}  // namespace engine
