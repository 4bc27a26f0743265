#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SdlGpuFacts.h"
#include "engine/render/SdlTexturePixels.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwareTexture.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

// Pairs an SDL texture with a weak reference to its renderer's alive_ token. Once the token is
// gone SDL has freed, or is about to free, the texture with the renderer, so the destructor leaves
// it alone. OwnedBy compares the token itself, so a texture of another SdlRenderer is told apart,
// and an expired one does not match a live renderer.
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

// Expects w * h tightly packed RGBA pixels and stops at the first alpha below 255.
bool AllOpaque(const void* rgba, int w, int h) {
    const auto* p = static_cast<const Uint8*>(rgba);
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
}

// The retained frame's alpha is a by-product of blending (SDL's fast blits round it); the
// window it is copied to shows every pixel opaque, and so do screenshots of it.
void OpaqueAlpha(RgbaImage& img) {
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
}

// The whole pixels a rectangle touches.
SDL_Rect OutwardPixels(const Rect& r) {
    // Edges are rounded, not the size: x = 10.2 with width 5.5 ends at 15.7, so it covers pixels
    // 10 to 15, a width of 6. Negative sizes become 0.
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)),
        y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a zero-sized one at a's corner, so the result is still a clip
// and not the absence of one.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

bool IndicesInside(const int* idx, int n, int nv) {
    for (int k = 0; k < n; ++k)
        if (idx[k] < 0 || idx[k] >= nv) return false;
    return true;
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
    RendererDecision choice{false, "headless"};
    if (!o.headless) choice = ChooseRenderer(o.mode, ReadGpuFacts(r->window_));
    r->choiceReason_ = choice.reason;
    if (choice.accelerated)
        r->renderer_ = SDL_CreateRenderer(r->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) {
        if (choice.accelerated) {
            Debug::LogWarning(
                StrCat("no accelerated renderer (", SDL_GetError(), "), drawing in software"));
            r->choiceReason_ = "no accelerated renderer";
        }
        // The window's pixels stay in plain memory: SDL would otherwise probe OpenGL to
        // put them through a texture, loading a GL driver after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(r->window_);
        if (!surface) return fail("SDL window surface");
        // Our own rasteriser draws straight into a 32-bit window surface, red and blue
        // where the surface keeps them; any other surface gets a frame of ours converted
        // into it at each present.
        const Uint32 f = surface->format ? surface->format->format : 0;
        // A frame of our own is also what retaining in a "target texture" means here.
        r->surfaceDirect_ = (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ||
                             f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ABGR8888) &&
                            o.retention != RendererOptions::Retention::TargetTexture;
        const bool redLow =
            r->surfaceDirect_ && (f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ABGR8888);
        r->canvas_ = std::make_unique<SoftwareCanvas>(redLow);
    }
    if (!r->renderer_ && !r->canvas_) return fail("SDL renderer");
    if (!o.headless)
        Debug::Log(StrCat("renderer: ", r->backendName(), " (", r->choiceReason_, ")"));
    if (r->renderer_) SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    using Retention = RendererOptions::Retention;
    r->retainWanted_ = o.retention != Retention::None;
    r->backBufferKept_ = o.retention == Retention::Automatic && r->PresentKeepsBackBuffer();
    r->windowId_ = SDL_GetWindowID(r->window_);
    SDL_AddEventWatch(&SdlRenderer::WatchEvents, r.get());
    return r;
}

bool SdlRenderer::PresentKeepsBackBuffer() {
    // In software we draw into the window's surface, which presenting only shows.
    if (canvas_) return true;
    // Elsewhere it depends on the back-end: three frames of slightly different colours
    // (the clear colour's neighbours, nothing a player could see) tell a present that
    // copies from one that flips between buffers or leaves them undefined.
    const Uint8 shades[3] = {38, 39, 40};
    for (Uint8 b : shades) {
        SDL_SetRenderDrawColor(renderer_, 41, 56, b, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool kept = w > 0 && h > 0;
    const SDL_Point probes[] = {{0, 0}, {w - 1, 0}, {w / 2, h / 2}, {0, h - 1}, {w - 1, h - 1}};
    for (const SDL_Point& p : probes) {
        Uint8 px[4] = {0, 0, 0, 0};
        SDL_Rect one{p.x, p.y, 1, 1};
        kept = kept && SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4) == 0 &&
               px[0] == 41 && px[1] == 56 && px[2] == shades[2];
    }
    return kept;
}

// SDL may call this from whichever thread adds the event, so it only sets atomic flags and makes
// no render calls. The events of other windows are passed over by id, and SDL ignores the return
// value of a watch.
int SdlRenderer::WatchEvents(void* self, SDL_Event* e) {
    auto* r = static_cast<SdlRenderer*>(self);
    if (e->type != SDL_WINDOWEVENT || e->window.windowID != r->windowId_) return 0;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            r->exposed_ = true;  // an uncovered window lost what it showed
            r->windowChanged_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            r->windowChanged_ = true;  // buffers may have been made anew
            break;
        default:
            break;
    }
    return 0;
}

RendererOptions::Retention SdlRenderer::retention() const {
    using Retention = RendererOptions::Retention;
    if (frame_ || (canvas_ && retainWanted_ && !surfaceDirect_)) return Retention::TargetTexture;
    if (canvas_ && retainWanted_) return Retention::Automatic;
    if (retainWanted_ && backBufferKept_) return Retention::Automatic;
    return Retention::None;
}

SdlRenderer::~SdlRenderer() {
    // SetCurrent also raises the generation, so caches that compare it see that their textures are
    // stale.
    if (Renderer::current() == this) Renderer::SetCurrent(nullptr);
    // Cached sprites and glyph pages hold this renderer's textures.
    Sprites::Clear();
    Font::ClearAll();
    // The order matters. Textures released by the two calls above still find the token and destroy
    // themselves through SDL; those held elsewhere find it expired from here on and leave their
    // SDL texture to SDL_DestroyRenderer below.
    alive_.reset();
    SDL_DelEventWatch(&SdlRenderer::WatchEvents, this);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlRenderer::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (canvas_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface) {
            w = surface->w;
            h = surface->h;
        }
        return;
    }
    // With the retained frame as target SDL reports the target's size; the window's is
    // what the frame must follow.
    if (frame_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
}

int SdlRenderer::pixelWidth() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return w;
}

int SdlRenderer::pixelHeight() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return h;
}

bool SdlRenderer::PrepareRetainedFrame() {
    const bool changed = windowChanged_.exchange(false);
    if (!retainWanted_) {
        exposed_ = false;
        if (changed) NoteContentChanged();  // the window's pixels are gone
        return false;
    }
    int w = 0, h = 0;
    OutputSize(w, h);
    if (canvas_) {
        // The window's surface, or our own frame, keeps its pixels; a new surface after a
        // resize starts unknown (BindSurface says so).
        if (changed && surfaceDirect_) NoteContentChanged();
        BindSurface();
        frameW_ = w;
        frameH_ = h;
        return w > 0 && h > 0;
    }
    if (backBufferKept_) {
        if (changed || w != frameW_ || h != frameH_) NoteContentChanged();
        frameW_ = w;
        frameH_ = h;
        return w > 0 && h > 0;
    }
    if (frame_ && frameW_ == w && frameH_ == h) return true;
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    NoteContentChanged();
    if (w <= 0 || h <= 0) return false;
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_) != 0) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (!frame_) {
        Debug::LogWarning(
            StrCat("no retained frame (", SDL_GetError(), "); every frame is drawn whole"));
        retainWanted_ = false;
        return false;
    }
    // Copied to the window as it is: texel for texel, replacing what is there.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameW_ = w;
    frameH_ = h;
    ApplyClip();
    return true;
}

// Called by every operation that changes the frame's pixels. Leaving it out would let Present skip
// the change, and a remembered contentSerial would still look current.
void SdlRenderer::Drawn() {
    drawnSincePresent_ = true;
    NoteContentChanged();
}

void SdlRenderer::ApplyClip() {
    if (canvas_) {
        if (!clip_ && !region_) {
            canvas_->SetClip(nullptr);
            return;
        }
        SDL_Rect c = clip_ && region_ ? Intersection(*clip_, *region_) : clip_ ? *clip_ : *region_;
        const SoftwareCanvas::PixelBox box{c.x, c.y, c.x + c.w, c.y + c.h};
        canvas_->SetClip(&box);
        return;
    }
    if (!clip_ && !region_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c = clip_ && region_ ? Intersection(*clip_, *region_) : clip_ ? *clip_ : *region_;
    SDL_RenderSetClipRect(renderer_, &c);
}

// Rounded outward, so a pixel the region only partly covers is redrawn as well.
void SdlRenderer::SetRegion(const Rect* r) {
    if (r)
        region_ = OutwardPixels(*r);
    else
        region_.reset();
    ApplyClip();
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (canvas_) {
        if (BindSurface()) canvas_->Fill(r, c);
        Drawn();
        return;
    }
    SDL_Color s = ToSdl(c);
    SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Drawn();
}

// A window 540 points wide with 1080 pixels gives 2; a width of 0 gives 1 instead of a division by
// zero.
float SdlRenderer::pixelDensity() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<float>(pixelWidth()) / ww : 1.f;
}

std::string SdlRenderer::backendName() const {
    if (canvas_) return "software";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "?";
}

void SdlRenderer::Clear(Color c) {
    if (canvas_) {
        if (BindSurface()) canvas_->Clear(c);
        Drawn();
        return;
    }
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
    Drawn();
}

void SdlRenderer::DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx,
                               int ni) {
    if (nv <= 0) return;
    Drawn();
    if (idx && !IndicesInside(idx, ni, nv)) {
        if (!badIndicesReported_)
            Debug::LogError(
                StrCat("a draw of ", nv, " vertices names one outside them; not drawn"));
        badIndicesReported_ = true;
        return;
    }
    if (canvas_) {
        if (BindSurface())
            canvas_->DrawTriangles(dynamic_cast<const SoftwareTexture*>(tex), v, nv, idx, ni);
        return;
    }
    vertexScratch_.resize(nv);
    for (int i = 0; i < nv; ++i)
        vertexScratch_[i] = {
            {v[i].x, v[i].y}, ToSdl(v[i].color), {ClampUv(v[i].u), ClampUv(v[i].v)}};
    const auto* st = static_cast<const SdlTexture*>(tex);
    SDL_RenderGeometry(renderer_, st ? st->tex : nullptr, vertexScratch_.data(), nv, idx,
                       idx ? ni : 0);
}

void SdlRenderer::SetClipRect(const Rect* r) {
    if (r)
        clip_ = OutwardPixels(*r);
    else
        clip_.reset();
    ApplyClip();
}

SDL_Texture* SdlRenderer::MakeTexture(int w, int h, const void* pixels, bool* opaque) {
    *opaque = false;
    if (w <= 0 || h <= 0) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture"));
        return nullptr;
    }
    *opaque = pixels && AllOpaque(pixels, w, h);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Straight from the caller's pixels: no second whole-size copy beside them. A GPU
    // texture starts undefined.
    if (pixels)
        texture_pixels::Upload(t, {0, 0, w, h}, static_cast<const Uint8*>(pixels), w * 4);
    else
        texture_pixels::UploadZeros(t, w, h);
    return t;
}

bool SdlRenderer::FillSoftwareTexture(SoftwareTexture& t, int w, int h, const void* pixels) {
    if (w <= 0 || h <= 0) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture"));
        return false;
    }
    t.texels.assign(size_t(w) * size_t(h), 0u);
    t.width = w;
    t.height = h;
    t.opaque = pixels && AllOpaque(pixels, w, h);
    if (pixels)
        for (int y = 0; y < h; ++y)
            canvas_->PackRow(static_cast<const Uint8*>(pixels) + size_t(y) * w * 4, w,
                             t.texels.data() + size_t(y) * w);
    return true;
}

std::shared_ptr<Texture> SdlRenderer::CreateTextureRGBA(int w, int h, const void* pixels) {
    if (canvas_) {
        auto out = std::make_shared<SoftwareTexture>();
        if (!FillSoftwareTexture(*out, w, h, pixels)) return nullptr;
        return out;
    }
    bool opaque = false;
    SDL_Texture* t = MakeTexture(w, h, pixels, &opaque);
    if (!t) return nullptr;
    auto out = std::make_shared<SdlTexture>(t, alive_);
    out->width = w;
    out->height = h;
    out->opaque = opaque;
    return out;
}

bool SdlRenderer::ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) {
    if (canvas_) {
        auto* soft = dynamic_cast<SoftwareTexture*>(t);
        if (!soft || w <= 0 || h <= 0) return false;
        canvas_->Flush();  // queued draws read its texels
        FillSoftwareTexture(*soft, w, h, pixels);
        ++soft->serial;
        return true;
    }
    auto* st = dynamic_cast<SdlTexture*>(t);
    if (!st || !st->OwnedBy(alive_)) return false;
    bool opaque = false;
    SDL_Texture* fresh = MakeTexture(w, h, pixels, &opaque);
    if (!fresh) return false;
    SDL_DestroyTexture(st->tex);
    st->tex = fresh;
    st->width = w;
    st->height = h;
    st->opaque = opaque;
    ++st->serial;
    return true;
}

void SdlRenderer::UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) {
    auto* st = dynamic_cast<SdlTexture*>(t);
    auto* soft = dynamic_cast<SoftwareTexture*>(t);
    if (!pixels || !(soft || (st && st->OwnedBy(alive_)))) return;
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
    ++t->serial;
    t->opaque = false;  // not worth scanning: only whole opaque images hide what is below
    const int pitch = rw * 4;
    const auto* src =
        static_cast<const Uint8*>(pixels) + (static_cast<size_t>(y0 - ry) * rw + (x0 - rx)) * 4;
    if (soft) {
        if (!canvas_ || soft->texels.size() != size_t(t->width) * size_t(t->height)) return;
        canvas_->Flush();  // queued draws read its texels
        for (int y = y0; y < y1; ++y)
            canvas_->PackRow(src + size_t(y - y0) * pitch, x1 - x0,
                             soft->texels.data() + size_t(y) * t->width + x0);
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    texture_pixels::Upload(st->tex, r, src, pitch);
}

bool SdlRenderer::BindSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        canvas_->SetTarget(nullptr, 0, 0, 0);
        return false;
    }
    // SDL may make the new surface where the old one was: its pixels tell them apart.
    if (surface == surface_ && surface->pixels == surfacePixels_ &&
        surface->w == canvas_->width() && surface->h == canvas_->height())
        return true;
    surface_ = surface;
    surfacePixels_ = surface->pixels;
    surfaceFresh_ = true;
    NoteContentChanged();
    if (surfaceDirect_) {
        canvas_->SetTarget(static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                           surface->pitch / 4);
    } else {
        ownFrame_.assign(size_t(surface->w) * size_t(surface->h), 0u);
        canvas_->SetTarget(ownFrame_.data(), surface->w, surface->h, surface->w);
    }
    return true;
}

void SdlRenderer::Present() {
    const bool exposed = exposed_.exchange(false);
    if (!drawnSincePresent_ && !exposed) {
        ++skippedPresents_;
        return;  // the window still shows this very frame
    }
    drawnSincePresent_ = false;
    ++presents_;
    if (canvas_) {
        // Bound before the queue is drawn: a resize since the draws has freed their surface,
        // and binding the new one drops them.
        if (!BindSurface()) return;
        canvas_->Flush();
        SoftwareCanvas::PixelBox box;
        const bool damaged = canvas_->TakeDamage(box);
        SDL_Surface* surface = surface_;
        if (!surfaceDirect_)
            SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888, ownFrame_.data(),
                              surface->w * 4, surface->format->format, surface->pixels,
                              surface->pitch);
        // Only what was drawn goes to the window (the X server copies less), unless the
        // window lost what it showed or the surface is new.
        const bool whole = exposed || !damaged || surfaceFresh_ || !surfaceDirect_;
        surfaceFresh_ = false;
        if (whole) {
            SDL_UpdateWindowSurface(window_);
        } else {
            const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
            SDL_UpdateWindowSurfaceRects(window_, &r, 1);
        }
        return;
    }
    if (!frame_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    ApplyClip();
}

bool SdlRenderer::ReadCanvas(int x, int y, int w, int h, uint8_t* rgba) {
    if (!BindSurface()) return false;
    canvas_->Flush();
    if (x < 0 || y < 0 || x + w > canvas_->width() || y + h > canvas_->height()) return false;
    const uint32_t* frame =
        surfaceDirect_ ? static_cast<const uint32_t*>(surface_->pixels) : ownFrame_.data();
    const int pitch = surfaceDirect_ ? surface_->pitch / 4 : canvas_->width();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            uint8_t* p = rgba + (size_t(row) * w + col) * 4;
            canvas_->Unpack(frame[size_t(y + row) * pitch + x + col], p);
            p[3] = 255;  // as the window shows it
        }
    return true;
}

bool SdlRenderer::ReadFrame(RgbaImage& out) {
    // What is read is the frame drawn so far: the retained one when there is one.
    const int w = frame_ ? frameW_ : pixelWidth(), h = frame_ ? frameH_ : pixelHeight();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h * 4);
    if (canvas_) return ReadCanvas(0, 0, w, h, out.pixels.data());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                             w * 4) != 0)
        return false;
    if (frame_) OpaqueAlpha(out);
    return true;
}

bool SdlRenderer::SavePNG(const std::string& path) {
    RgbaImage img;
    bool ok = ReadFrame(img);
    if (ok) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        // An error here is not reported by itself; a missing directory shows up when the PNG
        // cannot be written.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        // The surface borrows img's pixels instead of copying them, so img must outlive it;
        // freeing the surface leaves them alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            img.pixels.data(), img.width, img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
        ok = s && IMG_SavePNG(s, path.c_str()) == 0;
        if (s) SDL_FreeSurface(s);
    }
    if (!ok) Debug::LogError(StrCat("cannot write screenshot ", path, ": ", SDL_GetError()));
    return ok;
}

bool SdlRenderer::ReadPixel(int x, int y, Color& out) {
    int w = frame_ ? frameW_ : pixelWidth(), h = frame_ ? frameH_ : pixelHeight();
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    if (canvas_) {
        if (!ReadCanvas(x, y, 1, 1, p)) return false;
    } else if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) {
        return false;
    }
    if (frame_) p[3] = 255;  // as the window shows it
    out = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    return true;
}

}  // namespace engine
