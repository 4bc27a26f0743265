#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawBands.h"
#include "engine/render/Renderer.h"

namespace engine {

class SoftwareTexture;

// Our own rasteriser for the software renderer: indexed triangles, flat or textured
// (nearest texel, clamped at the edges, as a GPU samples), tinted by their vertex colours
// and alpha-blended into a 32-bit frame without alpha.
//
// A pixel belongs to a triangle when its centre lies inside, centres on a left or top
// edge included and on a right or bottom one not, with every edge's crossings worked out
// from its two ends alone, so triangles sharing an edge meet with neither a gap nor an
// overlap. Each pixel's texel and colour come from its own position only, never from a
// walk along its row: a pixel drawn inside a small clip rectangle is the very pixel the
// whole frame has there.
//
// Draws are queued and drawn at Flush, the whole queue cut into bands of rows drawn side
// by side (each band takes the queue in order, so the pixels are the serial ones). The
// queue keeps the textures it reads alive; whoever changes a texture's texels, or reads
// the frame, flushes first.
class SoftwareCanvas {
  public:
    // Where red and blue go in a packed pixel: bits 16 and 0 (0xAARRGGBB) or 0 and 16.
    explicit SoftwareCanvas(bool redLow = false, int threads = DrawBands::ForThisMachine());
    ~SoftwareCanvas();

    // The frame drawn into: `pitch` pixels from one row to the next. Keeps the clip. Any
    // other frame drops what was queued for the old one (a resize has freed it).
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    int width() const { return width_; }
    int height() const { return height_; }
    // Limits drawing to x0 <= x < x1, y0 <= y < y1; null for the whole frame.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void SetClip(const PixelBox* box);

    uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const;
    // r, g, b, a of a packed pixel.
    void Unpack(uint32_t p, uint8_t out[4]) const;
    // n RGBA8 pixels packed.
    void PackRow(const uint8_t* rgba, int n, uint32_t* out) const;

    // Every pixel of the frame, the clip notwithstanding.
    void Clear(Color c);
    // Every pixel whose centre is inside r (and the clip) set to c, not blended.
    void Fill(const Rect& r, Color c);
    // Triangles of the indices (every three vertices when idx is null), tex may be null.
    void DrawTriangles(const SoftwareTexture* tex, const Vertex* v, int nv, const int* idx, int ni);

    // Draws what is queued.
    void Flush();

    int threads() const { return bands_.threads(); }

    // The box around every pixel drawn since the last call (Clear: the whole frame); false
    // when none was.
    bool TakeDamage(PixelBox& box);

  private:
    struct Triangle;
    void Queue(const Triangle& t);
    void Account(const Triangle& t);  // the queue's rows, area and damage
    bool SetUp(const SoftwareTexture* tex, const Vertex& a, const Vertex& b, const Vertex& c,
               Triangle& t) const;
    void Raster(const Triangle& t, int rowFrom, int rowTo) const;
    void UprightSpan(const Triangle& t, const uint32_t* texRow, float sRow, float maxS, uint32_t* d,
                     int px0, int px1) const;
    static void RasterBand(void* self, int from, int to);
    uint32_t* Row(int y) const { return pixels_ + size_t(y) * size_t(pitch_); }
    void Damage(int x0, int y0, int x1, int y1);

    int rShift_, bShift_;
    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    bool clipped_ = false;
    PixelBox clipBox_;
    PixelBox clip_;  // clipBox_ cut to the frame
    bool damaged_ = false;
    PixelBox damage_;
    std::vector<Triangle> queue_;
    std::vector<std::shared_ptr<const SoftwareTexture>> keep_;  // what the queue reads
    int64_t queuedArea_ = 0;
    int queuedFrom_ = 0, queuedTo_ = 0;  // the rows the queue touches
    DrawBands bands_;
};

}  // namespace engine
