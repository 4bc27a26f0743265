#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DirtyRegions.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class VertexHelper;

// Draws every canvas from the engine's Render phase: the layers in sorting order, each
// depth-first in sibling order, over the clear colour. Consecutive quads that share a
// texture and a clip go to the renderer in one call; the buffers are kept, so a steady
// frame allocates nothing. Without a current renderer it only keeps the canvases laid
// out, so logic tests run without a window.
//
// Each frame it records what every graphic would draw (mesh, place, tint, clip, texture
// contents, the graphic drawn just before it) and compares it with the last frame. When
// the renderer keeps its frame between presents, only the pixel rectangles where
// something changed are drawn again, each from the topmost opaque quad that covers it
// (else from the clear colour) up, and a frame where nothing changed draws nothing. The
// region limits pixels without changing them, so the result is the whole frame's pixels.
class UIRenderer {
  public:
    // Registers the Render hook once; later calls do nothing.
    static void Install();
    static void Uninstall();
    static bool installed();
    // The whole frame (screenshots, tools, tests).
    static void DrawFrame();
    // Only what changed since the last frame drawn (the hook, when drawEveryFrame).
    static void DrawChanges();

    static inline Color clearColor = Color::black();
    // Headless runs turn this off: nobody sees their frames, so they draw only when a
    // screenshot is taken (DrawFrame, then read the pixels). Layout still runs every frame.
    static inline bool drawEveryFrame = true;

    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int graphics = 0;
        int regions = 0;       // rectangles drawn; 0 when nothing changed
        bool whole = false;    // the whole output was drawn
        double coverage = 0;   // pixels drawn (regions' area) / output pixels
        bool cleared = false;  // some region started from the clear colour
    };
    static Stats lastFrameStats();

  private:
    // What one graphic draws this frame, to compare with the last.
    struct Drawn {
        const Graphic* graphic = nullptr;        // compared, never followed: it may be gone
        int entry = 0;                           // in the draw list
        int previous = -1;                       // its record of the last frame, if any
        const VertexHelper* meshData = nullptr;  // this frame's, when it draws anything
        uint64_t mesh = 0;
        uint64_t textures = 0;  // sum of its textures' serials
        Matrix2D matrix;
        Color tint;
        Rect clip;
        bool clipped = false;
        PixelRect box;    // pixels it may touch, top-left origin; empty when it draws nothing
        PixelRect cover;  // pixels it surely sets opaque, whatever was below
        // The box in parts, for meshes of separate quads; a single part otherwise.
        std::array<PixelRect, Graphic::kMeshParts> parts{};
        int partCount = 0;
        bool Same(const Drawn& o) const;
        bool Touches(const PixelRect& region) const;
    };
    void AddDirty(const Drawn& d);

    void Draw(Renderer& r, bool whole);
    void Record(Renderer& r);
    void FindChanges();
    void DrawRegion(Renderer& r, const PixelRect& region, bool wholeOutput);
    void Flush(Renderer& r);
    void SetClip(Renderer& r, int clip);

    UIDrawList list_;
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
    const Texture* texture_ = nullptr;
    int clip_ = -1;
    Stats stats_;

    std::vector<Drawn> drawn_, previous_;
    std::vector<uint8_t> previousSeen_;
    DirtyRegions dirty_;
    uint64_t frame_ = 0;
    bool retained_ = false;
    // What the retained frame holds, as of the last drawing.
    const Renderer* drewOn_ = nullptr;
    uint64_t rendererGen_ = 0;
    uint64_t contentSerial_ = 0;
    int outputW_ = 0, outputH_ = 0;
    Color drewClear_{};
};

}  // namespace engine
