#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// The drawing interface the UI talks to. Coordinates are window pixels, origin at the
// top-left, y down (the UI converts from its y-up world space). Colour and alpha go in
// the vertices.

struct Vertex {
    float x = 0, y = 0;
    Color color{};
    float u = 0, v = 0;
};

// A GPU (or software) texture owned by the backend that made it.
class Texture {
  public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
    // Bumped whenever its pixels change, so what was drawn from it can tell.
    uint64_t serial = 1;
    // Every texel fully opaque: drawn at full alpha it hides whatever is below.
    bool opaque = false;
};

// A rectangle of a texture with optional 9-slice borders.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect pixelRect;          // region of the texture, pixels, top-left origin
    Vector2 size{100, 100};  // authored size in canvas units
    // 9-slice borders in canvas units: left, bottom, right, top.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    bool hasBorder() const { return borderL > 0 || borderB > 0 || borderR > 0 || borderT > 0; }
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    static Renderer* current();
    static void SetCurrent(Renderer* r);
    // Bumped by every SetCurrent; caches of textures compare it to know theirs are stale.
    static uint64_t generation();

    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual void Clear(Color c) = 0;
    // Indexed triangles; tex may be null for flat colour.
    virtual void DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx,
                              int ni) = 0;
    // Clip to a pixel rectangle (top-left origin); nullptr clears the clip.
    virtual void SetClipRect(const Rect* r) = 0;
    // RGBA8 pixels, top row first, into a new texture.
    virtual std::shared_ptr<Texture> CreateTextureRGBA(int w, int h, const void* pixels) = 0;
    virtual void UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) = 0;
    // New size and pixels for an existing texture, keeping the object, so meshes that
    // point at it stay valid. False when the backend cannot (the caller makes a new one).
    virtual bool ReplaceTextureRGBA(Texture*, int, int, const void*) { return false; }
    // Shows what was drawn since the last present. With nothing drawn it may keep what
    // the window shows and do nothing.
    virtual void Present() = 0;
    // Reads the frame drawn so far; call after drawing, before Present.
    virtual bool SavePNG(const std::string& path) = 0;
    virtual bool ReadPixel(int x, int y, Color& out) = 0;
    // Drawable pixels per window point (above 1 on high-density displays).
    virtual float pixelDensity() const { return 1; }

    // A retained frame keeps its pixels from one present to the next, so a frame may
    // redraw only what changed. This makes it match the output (after a resize it starts
    // again, its pixels unknown) and says whether there is one; without it every frame
    // that changes anything must be drawn whole.
    virtual bool PrepareRetainedFrame() { return false; }
    // Changes with every change to the frame's pixels (each draw, clear or fill) and
    // whenever they are lost. Whoever remembers it after drawing can tell later whether
    // the frame still holds exactly that.
    uint64_t contentSerial() const { return contentSerial_; }
    // Limits drawing to a pixel rectangle (top-left origin), nullptr for the whole output.
    // Unlike SetClipRect it changes nothing inside the rectangle, so drawing a region
    // gives the very pixels a whole frame would have there.
    virtual void SetRegion(const Rect*) {}
    // Sets every pixel of the rectangle (inside the region) to c, without blending.
    virtual void FillRect(const Rect&, Color) {}

  protected:
    void NoteContentChanged() { ++contentSerial_; }

  private:
    uint64_t contentSerial_ = 1;
};

}  // namespace engine
