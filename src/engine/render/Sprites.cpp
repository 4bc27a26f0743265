#include "engine/render/Sprites.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SvgSize.h"

namespace engine {

namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kErrorSpriteSide = 100;

struct Entry {
    std::shared_ptr<Sprite> sprite;
    float rasterScale = 0;  // the pixel scale its texture was made for; 0 = never made
    uint64_t rendererGen = 0;
};

struct State {
    std::optional<std::string> dir;
    float scale = 1;
    std::unordered_map<std::string, Entry> cache;
    std::unordered_map<std::string, std::optional<std::string>> files;     // nullopt = missing
    std::unordered_map<std::string, std::optional<Vector2>> naturalSizes;  // nullopt = unusable
    std::set<std::string> reported;
    // The scale and renderer the last RefreshStale brought every handed-out sprite to.
    float refreshedScale = 0;
    uint64_t refreshedGen = 0;
};

State& S() {
    static State s;
    return s;
}

std::string Directory() {
    if (!S().dir) S().dir = Application::assetsPath() + "/sprites";
    return *S().dir;
}

const std::optional<std::string>& SvgText(const std::string& name) {
    auto it = S().files.find(name);
    if (it != S().files.end()) return it->second;
    std::string path = Directory() + "/" + name + ".svg";
    std::optional<std::string> text;
    if (std::ifstream f(path, std::ios::binary); f) {
        std::ostringstream ss;
        ss << f.rdbuf();
        text = ss.str();
    }
    if (!text && S().reported.insert(name).second) Debug::LogError("sprite not found: " + path);
    return S().files.emplace(name, std::move(text)).first->second;
}

void ReportUnreadable(const std::string& name) {
    if (S().reported.insert(name).second) Debug::LogError("sprite is not a readable SVG: " + name);
}

// The document's own size, which is also its authored size in canvas units. Read from
// the root element; only a document that does not declare it is rasterised to learn it.
std::optional<Vector2> NaturalSize(const std::string& name) {
    if (auto it = S().naturalSizes.find(name); it != S().naturalSizes.end()) return it->second;
    std::optional<Vector2> size;
    if (const auto& text = SvgText(name); text) {
        size = SvgDeclaredSize(*text);
        RgbaImage img;
        if (!size && RasterizeSvg(*text, 0, 0, img))
            size = Vector2{static_cast<float>(img.width), static_cast<float>(img.height)};
        if (!size) ReportUnreadable(name);
    }
    S().naturalSizes[name] = size;
    return size;
}

int PixelSide(float units, float scale) {
    return std::clamp(static_cast<int>(std::lround(units * scale)), 1, kMaxTextureSide);
}

// Magenta and ink checks: impossible to miss, and the game goes on.
RgbaImage ErrorImage() {
    RgbaImage img;
    img.width = img.height = 32;
    img.pixels.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool on = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &img.pixels[(y * 32 + x) * 4];
            p[0] = on ? 255 : 30;
            p[1] = on ? 0 : 20;
            p[2] = on ? 200 : 40;
            p[3] = 255;
        }
    return img;
}

void Rasterize(Entry& e) {
    Sprite& sp = *e.sprite;
    float scale = S().scale;
    int pw = PixelSide(sp.size.x, scale), ph = PixelSide(sp.size.y, scale);
    bool sameRenderer = e.rendererGen == Renderer::generation();
    e.rasterScale = scale;
    e.rendererGen = Renderer::generation();
    sp.pixelRect = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
    Renderer* r = Renderer::current();
    if (!sameRenderer || !r) sp.texture.reset();
    if (!r) return;  // logic runs measure sprites without drawing them

    RgbaImage img;
    auto natural = NaturalSize(sp.name);
    if (natural && natural->x > 0 && natural->y > 0) {
        // Rasterise so the drawing covers the asked size; it keeps its aspect, and the
        // quad stretches it only where the authored size differs from the document's.
        float s = std::max(pw / natural->x, ph / natural->y);
        int w = std::min(kMaxTextureSide, static_cast<int>(std::ceil(natural->x * s - 1e-3f)));
        int h = std::min(kMaxTextureSide, static_cast<int>(std::ceil(natural->y * s - 1e-3f)));
        if (!RasterizeSvg(*SvgText(sp.name), w, h, img)) {
            img = {};
            ReportUnreadable(sp.name);
        }
    }
    if (img.empty()) img = ErrorImage();
    // Keep the texture object where the backend can: cached meshes point at it.
    if (!sp.texture ||
        !r->ReplaceTextureRGBA(sp.texture.get(), img.width, img.height, img.pixels.data()))
        sp.texture = r->CreateTextureRGBA(img.width, img.height, img.pixels.data());
    sp.pixelRect = {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
}

std::string Key(const std::string& name, Vector2 size, float l, float b, float r, float t) {
    return StrCat(name, '|', size.x, 'x', size.y, '|', l, ',', b, ',', r, ',', t);
}

std::shared_ptr<Sprite> Lookup(const std::string& name, Vector2 size, float l, float b, float r,
                               float t) {
    if (size.x <= 0 || size.y <= 0)
        size = NaturalSize(name).value_or(Vector2{kErrorSpriteSide, kErrorSpriteSide});
    std::string key = Key(name, size, l, b, r, t);
    Entry& e = S().cache[key];
    if (!e.sprite) {
        e.sprite = std::make_shared<Sprite>();
        e.sprite->name = name;
        e.sprite->size = size;
        e.sprite->borderL = l;
        e.sprite->borderB = b;
        e.sprite->borderR = r;
        e.sprite->borderT = t;
    }
    if (e.rasterScale != S().scale || e.rendererGen != Renderer::generation()) Rasterize(e);
    return e.sprite;
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(const std::string& name, Vector2 size) {
    return Lookup(name, size, 0, 0, 0, 0);
}

std::shared_ptr<Sprite> Sprites::GetSliced(const std::string& name, Vector2 size, float l, float b,
                                           float r, float t) {
    return Lookup(name, size, l, b, r, t);
}

void Sprites::SetPixelScale(float s) {
    if (s > 0 && std::isfinite(s)) S().scale = s;
}

float Sprites::pixelScale() {
    return S().scale;
}

void Sprites::RefreshStale() {
    // Entries go stale only when the scale or the renderer changes (new ones are made for
    // the current pair), so the cache is walked only then.
    State& s = S();
    uint64_t gen = Renderer::generation();
    if (s.refreshedScale == s.scale && s.refreshedGen == gen) return;
    for (auto& [key, e] : s.cache)
        if (e.sprite.use_count() > 1 && (e.rasterScale != s.scale || e.rendererGen != gen))
            Rasterize(e);
    s.refreshedScale = s.scale;
    s.refreshedGen = gen;
}

void Sprites::Clear() {
    State& s = S();
    s.cache.clear();
    s.files.clear();
    s.naturalSizes.clear();
    s.reported.clear();
    s.refreshedScale = 0;
    s.refreshedGen = 0;
}

void Sprites::SetDirectory(const std::string& dir) {
    if (S().dir == dir) return;
    Clear();
    S().dir = dir;
}

}  // namespace engine
