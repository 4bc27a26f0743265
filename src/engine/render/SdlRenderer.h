#pragma once
#include <SDL2/SDL_rect.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SoftwareCanvas.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace engine {

struct RgbaImage;
class SoftwareTexture;

struct RendererOptions {
    bool headless = false;  // offscreen video driver and the software renderer
    int width = 540;        // window size in points
    int height = 960;
    std::string title = "Flitterdell";
    // How the frame keeps its pixels between presents, so a frame redraws only what
    // changed: Automatic takes the window's own back buffer where presenting keeps it
    // (the software renderer, and back-ends found to copy on present), else a target
    // texture copied to the window at each present.
    enum class Retention { Automatic, TargetTexture, None };
    Retention retention = Retention::Automatic;
    // Windowed: which renderer to ask for (see ChooseRenderer). Headless is always software.
    RendererMode mode = RendererMode::Auto;
};

// The SDL2 backend: a resizable window with an accelerated, vsynced renderer (software
// when acceleration is not there, or when the only OpenGL would itself be software), or an
// offscreen window for headless runs. The frame is
// retained between presents (see RendererOptions::retention); Present does nothing when
// nothing was drawn since the last one and the window was not uncovered.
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
    // The frame drawn so far as RGBA pixels, top row first (as a screenshot has them).
    bool ReadFrame(RgbaImage& out);
    bool PrepareRetainedFrame() override;
    void SetRegion(const Rect* r) override;
    void FillRect(const Rect& r, Color c) override;

    SDL_Window* window() const { return window_; }
    bool isSoftware() const { return canvas_ != nullptr; }
    bool isHeadless() const { return headless_; }
    // How the frame is retained now: in the back buffer, in a target texture, or not.
    RendererOptions::Retention retention() const;
    std::string backendName() const;
    // Why this renderer was taken, for the log and the developer overlay.
    const std::string& choiceReason() const { return choiceReason_; }
    // How many presents reached the window, and how many were skipped as unchanged.
    int presents() const { return presents_; }
    int skippedPresents() const { return skippedPresents_; }

  private:
    SdlRenderer() = default;
    SDL_Texture* MakeTexture(int w, int h, const void* pixels, bool* opaque);
    bool FillSoftwareTexture(SoftwareTexture& t, int w, int h, const void* pixels);
    // Points the canvas at the window's surface (made anew after a resize); false
    // without one.
    bool BindSurface();
    // w x h pixels at x, y of the software frame as RGBA.
    bool ReadCanvas(int x, int y, int w, int h, uint8_t* rgba);
    void OutputSize(int& w, int& h) const;
    void ApplyClip();
    void Drawn();
    bool PresentKeepsBackBuffer();
    static int WatchEvents(void* self, union SDL_Event* e);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // In software our rasteriser draws into the window's surface, or into ownFrame_
    // when the surface is not a 32-bit one it can draw into.
    std::unique_ptr<SoftwareCanvas> canvas_;
    bool surfaceDirect_ = true;
    SDL_Surface* surface_ = nullptr;  // the surface the canvas is on
    void* surfacePixels_ = nullptr;   // and its pixels then
    bool surfaceFresh_ = true;        // made since the last present
    std::vector<uint32_t> ownFrame_;
    bool headless_ = false;
    std::string choiceReason_;
    // Textures check it before destroying themselves: SDL frees them with the renderer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<SDL_Vertex> vertexScratch_;
    bool badIndicesReported_ = false;
    std::optional<SDL_Rect> clip_;  // as last set
    std::optional<SDL_Rect> region_;
    bool retainWanted_ = true;
    bool backBufferKept_ = false;   // presenting leaves the back buffer as it was drawn
    SDL_Texture* frame_ = nullptr;  // the retained frame when it is a target texture
    int frameW_ = 0, frameH_ = 0;   // the retained frame's size
    bool drawnSincePresent_ = true;
    // Set from SDL's event watch: the window was uncovered (it needs a present), or it
    // changed in a way that may lose the back buffer's pixels.
    std::atomic<bool> exposed_{false};
    std::atomic<bool> windowChanged_{false};
    unsigned windowId_ = 0;
    int presents_ = 0, skippedPresents_ = 0;
};

}  // namespace engine
