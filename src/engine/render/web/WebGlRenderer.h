#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The browser backend: WebGL 1 on the page's canvas. Triangles are batched while the
// texture and the clip stay the same, and drawn with 16-bit indices (all WebGL 1 has
// without an extension). Blending is straight alpha, as SDL's renderer does it.
class WebGlRenderer : public Renderer {
  public:
    // canvasSelector: the canvas element, "#canvas"; null with the reason in *error.
    static std::unique_ptr<WebGlRenderer> Create(const std::string& canvasSelector,
                                                 std::string* error);
    ~WebGlRenderer() override;

    // The drawing buffer follows the element's CSS size times the device pixel ratio;
    // true when that changed the size.
    bool FitToElement();

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    float pixelDensity() const override { return density_; }
    void Clear(Color c) override;
    void DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx, int ni) override;
    void SetClipRect(const Rect* r) override;
    std::shared_ptr<Texture> CreateTextureRGBA(int w, int h, const void* pixels) override;
    void UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) override;
    bool ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) override;
    void Present() override;
    bool SavePNG(const std::string& path) override;
    bool ReadPixel(int x, int y, Color& out) override;

  private:
    struct GlVertex {
        float x, y;
        unsigned char rgba[4];
        float u, v;
    };
    WebGlRenderer() = default;
    bool Init(std::string* error);
    void Flush();
    void Bind(unsigned texture);
    void ApplyClip();

    std::string selector_;
    int context_ = 0;
    int width_ = 1, height_ = 1;
    float density_ = 1;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int viewportUniform_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The batch: triangles that share a texture and a clip.
    unsigned batchTexture_ = 0;
    std::vector<GlVertex> vertices_;
    std::vector<unsigned short> indices_;
    bool clipOn_ = false;
    Rect clip_;
};

}  // namespace engine
