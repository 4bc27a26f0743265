#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/Sprites.h"

namespace {

class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* t, std::weak_ptr<bool> owner) : tex(t), owner_(std::move(owner)) {}
    ~SdlTexture() override {
        if (!owner_.expired()) SDL_DestroyTexture(tex);
    }
    bool OwnedBy(const std::shared_ptr<bool>& owner) const { return owner_.lock() == owner; }
    SDL_Texture* tex;

  private:
    std::weak_ptr<bool> owner_;
};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// SDL refuses a whole draw when one UV is outside [0, 1], as a rounding error can make it.
float ClampUv(float f) {
    if (!(f >= 0.f)) return 0.f;  // NaN too
    return f > 1.f ? 1.f : f;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const RendererOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // The video driver is chosen when the subsystem starts, so headless must say so first.
    if (o.headless && !SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Headless draws into plain memory: without this SDL would put the window's pixels
    // through an OpenGL texture, loading a GL driver for nothing.
    if (o.headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video");

    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->headless_ = o.headless;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = o.headless ? 0u : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    r->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, o.width), std::max(1, o.height), flags);
    if (!r->window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("SDL window");
    }
    if (!o.headless)
        r->renderer_ = SDL_CreateRenderer(r->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) {
        if (!o.headless)
            Debug::LogWarning(
                StrCat("no accelerated renderer (", SDL_GetError(), "), drawing in software"));
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        r->software_ = true;
    }
    if (!r->renderer_) return fail("SDL renderer");
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    if (Renderer::current() == this) Renderer::SetCurrent(nullptr);
    // Cached sprites and glyph pages hold this renderer's textures.
    Sprites::Clear();
    Font::ClearAll();
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlRenderer::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

float SdlRenderer::pixelDensity() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<float>(pixelWidth()) / ww : 1.f;
}

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "?";
}

void SdlRenderer::Clear(Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx,
                               int ni) {
    if (nv <= 0) return;
    vertexScratch_.resize(nv);
    for (int i = 0; i < nv; ++i)
        vertexScratch_[i] = {
            {v[i].x, v[i].y}, ToSdl(v[i].color), {ClampUv(v[i].u), ClampUv(v[i].v)}};
    SDL_Texture* t = tex ? static_cast<const SdlTexture*>(tex)->tex : nullptr;
    if (!software_) {
        SDL_RenderGeometry(renderer_, t, vertexScratch_.data(), nv, idx, idx ? ni : 0);
        return;
    }
    // The software rasteriser reads outside textures for big triangles; see SoftwareGeometry.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect visible{0, 0, w, h};
    if (clip_ && !SDL_IntersectRect(&visible, &*clip_, &visible)) visible = {0, 0, 0, 0};
    SoftwareGeometry prep(visible, t ? tex->width : 0, t ? tex->height : 0);
    prep.Prepare(vertexScratch_, idx, idx ? ni : nv, indexScratch_);
    if (indexScratch_.empty()) return;
    SDL_RenderGeometry(renderer_, t, vertexScratch_.data(), int(vertexScratch_.size()),
                       indexScratch_.data(), int(indexScratch_.size()));
}

void SdlRenderer::SetClipRect(const Rect* r) {
    if (!r) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    int x1 = static_cast<int>(std::ceil(r->x + r->width)),
        y1 = static_cast<int>(std::ceil(r->y + r->height));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clip_ = c;
    SDL_RenderSetClipRect(renderer_, &c);
}

SDL_Texture* SdlRenderer::MakeTexture(int w, int h, const void* pixels) {
    if (w <= 0 || h <= 0) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture"));
        return nullptr;
    }
    // In software one more column and row, copies of the last ones: the rasteriser may
    // step a texel past the far edge (see SoftwareGeometry).
    const int pad = software_ ? 1 : 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       w + pad, h + pad);
    if (!t) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (pixels && !pad) {
        SDL_UpdateTexture(t, nullptr, pixels, w * 4);
        return t;
    }
    const size_t pitch = static_cast<size_t>(w + pad) * 4;
    std::vector<Uint8> buf(pitch * (h + pad), 0);
    if (pixels) {
        const auto* src = static_cast<const Uint8*>(pixels);
        for (int y = 0; y < h; ++y) {
            Uint8* row = &buf[y * pitch];
            std::memcpy(row, src + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
            std::memcpy(row + static_cast<size_t>(w) * 4, row + static_cast<size_t>(w - 1) * 4, 4);
        }
        std::memcpy(&buf[h * pitch], &buf[(h - 1) * pitch], pitch);
    }
    SDL_UpdateTexture(t, nullptr, buf.data(), static_cast<int>(pitch));
    return t;
}

std::shared_ptr<Texture> SdlRenderer::CreateTextureRGBA(int w, int h, const void* pixels) {
    SDL_Texture* t = MakeTexture(w, h, pixels);
    if (!t) return nullptr;
    auto out = std::make_shared<SdlTexture>(t, alive_);
    out->width = w;
    out->height = h;
    return out;
}

bool SdlRenderer::ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) {
    auto* st = dynamic_cast<SdlTexture*>(t);
    if (!st || !st->OwnedBy(alive_)) return false;
    SDL_Texture* fresh = MakeTexture(w, h, pixels);
    if (!fresh) return false;
    SDL_DestroyTexture(st->tex);
    st->tex = fresh;
    st->width = w;
    st->height = h;
    return true;
}

void SdlRenderer::UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) {
    auto* st = dynamic_cast<SdlTexture*>(t);
    if (!st || !st->OwnedBy(alive_) || !pixels) return;
    // The caller's pixels are region.width wide; only the part inside the texture is copied.
    const int rx = static_cast<int>(region.x), ry = static_cast<int>(region.y);
    const int rw = static_cast<int>(region.width), rh = static_cast<int>(region.height);
    if (rw <= 0 || rh <= 0) return;
    const int x0 = std::max(rx, 0), y0 = std::max(ry, 0);
    const int x1 = std::min(rx + rw, t->width), y1 = std::min(ry + rh, t->height);
    if (x0 != rx || y0 != ry || x1 != rx + rw || y1 != ry + rh)
        Debug::LogError(StrCat("texture update ", rw, "x", rh, " at ", rx, ",", ry,
                               " reaches outside its ", t->width, "x", t->height, " texture"));
    if (x0 >= x1 || y0 >= y1) return;
    const int pitch = rw * 4;
    const auto* src =
        static_cast<const Uint8*>(pixels) + (static_cast<size_t>(y0 - ry) * rw + (x0 - rx)) * 4;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateTexture(st->tex, &r, src, pitch);
    if (!software_) return;
    // Keep the extra column and row copies of the last ones.
    if (x1 == t->width) {
        std::vector<Uint8> column(static_cast<size_t>(r.h) * 4);
        for (int y = 0; y < r.h; ++y)
            std::memcpy(&column[static_cast<size_t>(y) * 4],
                        src + static_cast<size_t>(y) * pitch + (r.w - 1) * 4, 4);
        SDL_Rect c{x1, y0, 1, r.h};
        SDL_UpdateTexture(st->tex, &c, column.data(), 4);
    }
    if (y1 == t->height) {
        const Uint8* last = src + static_cast<size_t>(r.h - 1) * pitch;
        SDL_Rect b{x0, y1, r.w, 1};
        SDL_UpdateTexture(st->tex, &b, last, pitch);
        if (x1 == t->width) {
            SDL_Rect corner{x1, y1, 1, 1};
            SDL_UpdateTexture(st->tex, &corner, last + (r.w - 1) * 4, 4);
        }
    }
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SavePNG(const std::string& path) {
    int w = pixelWidth(), h = pixelHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Debug::LogError(StrCat("cannot write screenshot ", path, ": ", SDL_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

bool SdlRenderer::ReadPixel(int x, int y, Color& out) {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return false;
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return false;
    out = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    return true;
}
