#pragma once
#include <SDL2/SDL_rect.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

struct RendererOptions {
    bool headless = false;  // offscreen video driver and the software renderer
    int width = 540;        // window size in points
    int height = 960;
    std::string title = "Flitterdell";
};

// The SDL2 backend: a resizable window with an accelerated, vsynced renderer (software
// when acceleration is not there), or an offscreen window for headless runs.
class SdlRenderer : public Renderer {
  public:
    // Opens SDL video, the window and its renderer; null with the reason in *error.
    static std::unique_ptr<SdlRenderer> Create(const RendererOptions& options, std::string* error);
    ~SdlRenderer() override;

    int pixelWidth() const override;
    int pixelHeight() const override;
    float pixelDensity() const override;
    void Clear(Color c) override;
    void DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx, int ni) override;
    void SetClipRect(const Rect* r) override;
    std::shared_ptr<Texture> CreateTextureRGBA(int w, int h, const void* pixels) override;
    void UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) override;
    bool ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) override;
    void Present() override;
    bool SavePNG(const std::string& path) override;
    bool ReadPixel(int x, int y, Color& out) override;

    SDL_Window* window() const { return window_; }
    bool isSoftware() const { return software_; }
    bool isHeadless() const { return headless_; }
    std::string backendName() const;

  private:
    SdlRenderer() = default;
    SDL_Texture* MakeTexture(int w, int h, const void* pixels);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool headless_ = false;
    // Textures check it before destroying themselves: SDL frees them with the renderer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<int> indexScratch_;
    std::optional<SDL_Rect> clip_;  // as last set, for clipping big triangles in software
};
