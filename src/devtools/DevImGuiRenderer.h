#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct ImDrawData;

// Draws Dear ImGui's draw lists through the game's renderer (SDL_Renderer underneath):
// the font atlas becomes one of its textures, every draw command one indexed triangle
// batch under the command's clip rectangle. ImGui lays out in window points; the
// renderer draws in pixels, so everything is scaled by the renderer's width over the
// display width.
class DevImGuiRenderer {
  public:
    // Builds the font atlas texture of the current ImGui context. False when the renderer
    // cannot make it.
    bool CreateFontTexture(engine::Renderer& r);
    void DestroyFontTexture();
    void Draw(const ImDrawData* data, engine::Renderer& r);

  private:
    std::shared_ptr<engine::Texture> font_;
    std::vector<engine::Vertex> verts_;
    std::vector<int> indices_;
};
