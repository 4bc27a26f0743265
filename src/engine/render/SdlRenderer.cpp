#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SdlGpuFacts.h"
#include "engine/render/SdlTexturePixels.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* t, std::weak_ptr<bool> owner) : tex(t), owner_(std::move(owner)) {}
    ~SdlTexture() override {
        if (!owner_.expired()) SDL_DestroyTexture(tex);
    }
    bool OwnedBy(const std::shared_ptr<bool>& owner) const { return owner_.lock() == owner; }
    SDL_Texture* tex;
    bool straight = false;  // opaque, kept in the window's format without alpha

  private:
    std::weak_ptr<bool> owner_;
};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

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
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)),
        y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

// Triangles whose three corners have alpha 0 change no pixel (blending with nothing is
// exact), yet SDL's software rasteriser still walks every pixel they cover; the UI has big
// ones (hidden panels, full-screen touch blockers). Leaves in `out` the indices of the
// others and says whether any was left out; a list SDL would refuse is left as it is.
// The indices must lie inside v.
bool DropClearTriangles(const std::vector<SDL_Vertex>& v, const int* idx, int n,
                        std::vector<int>& out) {
    if (n <= 0 || n % 3 != 0) return false;
    auto at = [&](int k) { return idx ? idx[k] : k; };
    int clear = 0;
    for (int k = 0; k < n; k += 3)
        clear += v[at(k)].color.a == 0 && v[at(k + 1)].color.a == 0 && v[at(k + 2)].color.a == 0;
    if (clear == 0) return false;
    out.clear();
    for (int k = 0; k < n; k += 3) {
        if (v[at(k)].color.a == 0 && v[at(k + 1)].color.a == 0 && v[at(k + 2)].color.a == 0)
            continue;
        out.insert(out.end(), {at(k), at(k + 1), at(k + 2)});
    }
    return true;
}

bool IndicesInside(const int* idx, int n, int nv) {
    for (int k = 0; k < n; ++k)
        if (idx[k] < 0 || idx[k] >= nv) return false;
    return true;
}

bool Untinted(const std::vector<SDL_Vertex>& v) {
    for (const SDL_Vertex& p : v)
        if (p.color.r != 255 || p.color.g != 255 || p.color.b != 255 || p.color.a != 255)
            return false;
    return true;
}

// SDL refuses a whole draw when one UV is outside [0, 1], as a rounding error can make it.
float ClampUv(float f) {
    if (!(f >= 0.f)) return 0.f;  // NaN too
    return f > 1.f ? 1.f : f;
}

// A texture kept without alpha (opaque, in the window's format) made an RGBA one again,
// with the same texels, for pixels that may not be opaque.
bool MakeBlendable(SDL_Renderer* renderer, SdlTexture& st, int pad) {
    const int w = st.width + pad, h = st.height + pad;
    std::vector<Uint8> px;
    SDL_Texture* rgba =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!rgba || !texture_pixels::Read(st.tex, w, h, px)) {
        Debug::LogError(
            StrCat("cannot update a ", st.width, "x", st.height, " texture: ", SDL_GetError()));
        if (rgba) SDL_DestroyTexture(rgba);
        return false;
    }
    SDL_SetTextureBlendMode(rgba, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(rgba, nullptr, px.data(), w * 4);
    SDL_DestroyTexture(st.tex);
    st.tex = rgba;
    st.straight = false;
    return true;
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
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) return fail("SDL renderer");
    // What SDL made, not what was asked: SDL_RENDER_DRIVER may have named another.
    SDL_RendererInfo info{};
    r->software_ = SDL_GetRendererInfo(r->renderer_, &info) == 0 &&
                   ((info.flags & SDL_RENDERER_SOFTWARE) ||
                    (info.name && std::strcmp(info.name, "software") == 0));
    if (!o.headless)
        Debug::Log(StrCat("renderer: ", info.name ? info.name : "?", " (", r->choiceReason_, ")"));
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    using Retention = RendererOptions::Retention;
    r->retainWanted_ = o.retention != Retention::None;
    r->backBufferKept_ = o.retention == Retention::Automatic && r->PresentKeepsBackBuffer();
    if (r->software_) {
        SDL_Surface* surface = SDL_GetWindowSurface(r->window_);
        const Uint32 f = surface && surface->format ? surface->format->format : 0;
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_BGR888) r->windowFormat_ = f;
    }
    r->windowId_ = SDL_GetWindowID(r->window_);
    SDL_AddEventWatch(&SdlRenderer::WatchEvents, r.get());
    return r;
}

bool SdlRenderer::PresentKeepsBackBuffer() {
    // The software renderer draws into the window's surface, which presenting only shows.
    if (software_) return true;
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
    if (frame_) return Retention::TargetTexture;
    if (retainWanted_ && backBufferKept_) return Retention::Automatic;
    return Retention::None;
}

SdlRenderer::~SdlRenderer() {
    if (Renderer::current() == this) Renderer::SetCurrent(nullptr);
    // Cached sprites and glyph pages hold this renderer's textures.
    Sprites::Clear();
    Font::ClearAll();
    alive_.reset();
    SDL_DelEventWatch(&SdlRenderer::WatchEvents, this);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlRenderer::OutputSize(int& w, int& h) const {
    w = h = 0;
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

void SdlRenderer::Drawn() {
    drawnSincePresent_ = true;
    NoteContentChanged();
}

void SdlRenderer::ApplyClip() {
    if (!clip_ && !region_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c = clip_ && region_ ? Intersection(*clip_, *region_) : clip_ ? *clip_ : *region_;
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::SetRegion(const Rect* r) {
    if (r)
        region_ = OutwardPixels(*r);
    else
        region_.reset();
    ApplyClip();
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Drawn();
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
    Drawn();
}

void SdlRenderer::DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx,
                               int ni) {
    if (nv <= 0) return;
    Drawn();
    vertexScratch_.resize(nv);
    for (int i = 0; i < nv; ++i)
        vertexScratch_[i] = {
            {v[i].x, v[i].y}, ToSdl(v[i].color), {ClampUv(v[i].u), ClampUv(v[i].v)}};
    const int count = idx ? ni : nv;
    if (idx && !IndicesInside(idx, ni, nv)) {
        // SoftwareGeometry would read past the vertices; SDL refuses such a draw anyway.
        if (!badIndicesReported_)
            Debug::LogError(
                StrCat("a draw of ", nv, " vertices names one outside them; not drawn"));
        badIndicesReported_ = true;
        return;
    }
    if (DropClearTriangles(vertexScratch_, idx, count, visibleScratch_)) {
        if (visibleScratch_.empty()) return;
        idx = visibleScratch_.data();
        ni = static_cast<int>(visibleScratch_.size());
    }
    const auto* st = static_cast<const SdlTexture*>(tex);
    SDL_Texture* t = st ? st->tex : nullptr;
    if (!software_) {
        SDL_RenderGeometry(renderer_, t, vertexScratch_.data(), nv, idx, idx ? ni : 0);
        return;
    }
    // The software rasteriser reads outside textures for big triangles; see SoftwareGeometry.
    // The region is left out: it must not change how triangles are cut.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);  // of the target when there is one
    SDL_Rect visible{0, 0, w, h};
    if (clip_ && !SDL_IntersectRect(&visible, &*clip_, &visible)) visible = {0, 0, 0, 0};
    SoftwareGeometry prep(visible, t ? tex->width : 0, t ? tex->height : 0);
    prep.Prepare(vertexScratch_, idx, idx ? ni : count, indexScratch_);
    if (indexScratch_.empty()) return;
    // An opaque texture drawn untinted at full alpha covers what is below with its own
    // texels: not blending gives the same pixels, and SDL copies them instead.
    const bool copy = st && st->straight && Untinted(vertexScratch_);
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, t, vertexScratch_.data(), int(vertexScratch_.size()),
                       indexScratch_.data(), int(indexScratch_.size()));
    if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::SetClipRect(const Rect* r) {
    if (r)
        clip_ = OutwardPixels(*r);
    else
        clip_.reset();
    ApplyClip();
}

SDL_Texture* SdlRenderer::MakeTexture(int w, int h, const void* pixels, bool* opaque,
                                      bool* straight) {
    *opaque = *straight = false;
    if (w <= 0 || h <= 0) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture"));
        return nullptr;
    }
    *opaque = pixels && AllOpaque(pixels, w, h);
    // In software an opaque image is kept in the window's own format: drawn whole and
    // untinted, SDL then copies its texels instead of blending each one, to the same
    // pixels. It can be read back (streaming) in case it must take alpha later.
    *straight = *opaque && software_ && windowFormat_ != 0;
    const Uint32 format = *straight ? windowFormat_ : Uint32(SDL_PIXELFORMAT_RGBA32);
    const int access = *straight ? int(SDL_TEXTUREACCESS_STREAMING) : int(SDL_TEXTUREACCESS_STATIC);
    // In software one more column and row, copies of the last ones: the rasteriser may
    // step a texel past the far edge (see SoftwareGeometry).
    const int pad = software_ ? 1 : 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, access, w + pad, h + pad);
    if (!t) {
        Debug::LogError(StrCat("cannot create a ", w, "x", h, " texture: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (pixels) {
        // Straight from the caller's pixels: no second whole-size copy beside them.
        const auto* src = static_cast<const Uint8*>(pixels);
        texture_pixels::Upload(t, {0, 0, w, h}, src, w * 4);
        if (pad) texture_pixels::UploadPadding(t, {0, 0, w, h}, src, w * 4, w, h);
    } else if (!software_) {
        // A GPU texture starts undefined; the software one is a zeroed surface already.
        texture_pixels::UploadZeros(t, w, h);
    }
    return t;
}

std::shared_ptr<Texture> SdlRenderer::CreateTextureRGBA(int w, int h, const void* pixels) {
    bool opaque = false, straight = false;
    SDL_Texture* t = MakeTexture(w, h, pixels, &opaque, &straight);
    if (!t) return nullptr;
    auto out = std::make_shared<SdlTexture>(t, alive_);
    out->width = w;
    out->height = h;
    out->opaque = opaque;
    out->straight = straight;
    return out;
}

bool SdlRenderer::ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) {
    auto* st = dynamic_cast<SdlTexture*>(t);
    if (!st || !st->OwnedBy(alive_)) return false;
    bool opaque = false, straight = false;
    SDL_Texture* fresh = MakeTexture(w, h, pixels, &opaque, &straight);
    if (!fresh) return false;
    SDL_DestroyTexture(st->tex);
    st->tex = fresh;
    st->width = w;
    st->height = h;
    st->opaque = opaque;
    st->straight = straight;
    ++st->serial;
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
    ++t->serial;
    t->opaque = false;  // not worth scanning: only whole opaque images hide what is below
    const int pitch = rw * 4;
    const auto* src =
        static_cast<const Uint8*>(pixels) + (static_cast<size_t>(y0 - ry) * rw + (x0 - rx)) * 4;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    // A texture kept without alpha takes it back before pixels that may not be opaque.
    if (st->straight && !MakeBlendable(renderer_, *st, software_ ? 1 : 0)) return;
    texture_pixels::Upload(st->tex, r, src, pitch);
    if (software_) texture_pixels::UploadPadding(st->tex, r, src, pitch, t->width, t->height);
}

void SdlRenderer::Present() {
    const bool exposed = exposed_.exchange(false);
    if (!drawnSincePresent_ && !exposed) {
        ++skippedPresents_;
        return;  // the window still shows this very frame
    }
    drawnSincePresent_ = false;
    ++presents_;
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

bool SdlRenderer::ReadFrame(RgbaImage& out) {
    // What is read is the frame drawn so far: the retained one when there is one.
    const int w = frame_ ? frameW_ : pixelWidth(), h = frame_ ? frameH_ : pixelHeight();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h * 4);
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
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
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
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return false;
    if (frame_) p[3] = 255;  // as the window shows it
    out = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    return true;
}

}  // namespace engine
