#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawList.h"

// Draws every canvas once a frame from the engine's Render phase: clears the window,
// then the layers in sorting order, each depth-first in sibling order. Consecutive
// quads that share a texture and a clip go to the renderer in one call; the buffers
// are kept, so a steady frame allocates nothing. Without a current renderer it only
// keeps the canvases laid out, so logic tests run without a window.
class UIRenderer {
  public:
    // Registers the Render hook once; later calls do nothing.
    static void Install();
    static void Uninstall();
    static bool installed();
    // What the hook does; callable directly (tools, tests).
    static void DrawFrame();

    static inline Color clearColor = Color::black();
    // Headless runs turn this off: nobody sees their frames, so they draw only when a
    // screenshot is taken (DrawFrame, then read the pixels). Layout still runs every frame.
    static inline bool drawEveryFrame = true;

    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int graphics = 0;
    };
    static Stats lastFrameStats();

  private:
    void Draw(Renderer& r);
    void Flush(Renderer& r);
    void SetClip(Renderer& r, int clip);

    UIDrawList list_;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
    const Texture* texture_ = nullptr;
    int clip_ = -1;
    Stats stats_;
};
