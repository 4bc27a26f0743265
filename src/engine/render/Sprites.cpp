#include "engine/render/Sprites.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SvgSize.h"

namespace engine {

namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kErrorSpriteSide = 100;
// Rasters handed to the workers ahead of the uploads: enough to keep them busy, few
// enough that the images being made and waiting for their upload stay a small amount of
// memory (a raster briefly takes a few times its pixels), so preparing never needs much
// more than making one big sprite at a time would. One job may always go.
constexpr size_t kMaxInFlight = 4;
constexpr size_t kMaxBytesInFlight = 8u << 20;

struct Entry {
    std::shared_ptr<Sprite> sprite;
    float rasterScale = 0;  // the pixel scale its texture was made for; 0 = never made
    uint64_t rendererGen = 0;
    bool kept = false;    // prepared: follows the scale even while no one holds it
    bool queued = false;  // waiting in the preparation queue
    // A raster under way, and the scale and renderer it is for.
    std::shared_ptr<RasterJob> job;
    float jobScale = 0;
    uint64_t jobGen = 0;
};

using Request = Sprites::Request;

struct State {
    std::optional<std::string> dir;
    float scale = 1;
    std::unordered_map<std::string, Entry> cache;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> files;  // null = missing
    std::unordered_map<std::string, std::optional<Vector2>> naturalSizes;  // nullopt = unusable
    std::set<std::string> reported;
    // The scale and renderer the last RefreshStale brought every handed-out sprite to.
    float refreshedScale = 0;
    uint64_t refreshedGen = 0;
    std::deque<Request> queue;  // asked for, not yet handed to the workers
    struct Flight {
        std::string key;
        size_t bytes = 0;
    };
    std::deque<Flight> flight;  // rasters under way, oldest first
    size_t flightBytes = 0;
    std::function<double()> clock;
    std::function<void(const Request&)> onDemandListener;
    Sprites::Stats stats;
};

State& S() {
    static State s;
    return s;
}

double Now() {
    if (S().clock) return S().clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Directory() {
    if (!S().dir) S().dir = Application::assetsPath() + "/sprites";
    return *S().dir;
}

const std::shared_ptr<const std::string>& SvgText(const std::string& name) {
    auto it = S().files.find(name);
    if (it != S().files.end()) return it->second;
    std::string path = Directory() + "/" + name + ".svg";
    std::shared_ptr<const std::string> text;
    if (std::ifstream f(path, std::ios::binary); f) {
        std::ostringstream ss;
        ss << f.rdbuf();
        text = std::make_shared<const std::string>(ss.str());
    }
    if (!text && S().reported.insert(name).second) Debug::LogError("sprite not found: " + path);
    return S().files.emplace(name, std::move(text)).first->second;
}

void ReportUnreadable(const std::string& name) {
    if (S().reported.insert(name).second) Debug::LogError("sprite is not a readable SVG: " + name);
}

// The document's own size, which is also its authored size in canvas units. Read from
// the root element; only a document that does not declare it is rasterised to learn it.
std::optional<Vector2> Natural(const std::string& name) {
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

bool Current(const Entry& e) {
    return e.rasterScale == S().scale && e.rendererGen == Renderer::generation();
}

bool JobIsCurrent(const Entry& e) {
    return e.job && e.jobScale == S().scale && e.jobGen == Renderer::generation();
}

// The raster the current scale asks of this sprite: it keeps its aspect and covers the
// asked size, and the quad stretches it only where the authored size differs from the
// document's. Without a usable document the job has no text and gives the error image.
std::shared_ptr<RasterJob> MakeJob(Entry& e) {
    const Sprite& sp = *e.sprite;
    auto job = std::make_shared<RasterJob>();
    const float scale = S().scale;
    const int pw = PixelSide(sp.size.x, scale), ph = PixelSide(sp.size.y, scale);
    auto natural = Natural(sp.name);
    if (natural && natural->x > 0 && natural->y > 0) {
        float s = std::max(pw / natural->x, ph / natural->y);
        job->width = std::min(kMaxTextureSide, static_cast<int>(std::ceil(natural->x * s - 1e-3f)));
        job->height =
            std::min(kMaxTextureSide, static_cast<int>(std::ceil(natural->y * s - 1e-3f)));
        job->svg = SvgText(sp.name);
    }
    e.job = job;
    e.jobScale = scale;
    e.jobGen = Renderer::generation();
    return job;
}

// Makes the texture from a finished raster (or without a renderer, only the size).
void Install(Entry& e, RasterJob* job) {
    Sprite& sp = *e.sprite;
    const float scale = S().scale;
    const bool sameRenderer = e.rendererGen == Renderer::generation();
    e.rasterScale = scale;
    e.rendererGen = Renderer::generation();
    sp.pixelRect = {0, 0, static_cast<float>(PixelSide(sp.size.x, scale)),
                    static_cast<float>(PixelSide(sp.size.y, scale))};
    Renderer* r = Renderer::current();
    if (!sameRenderer || !r) sp.texture.reset();
    if (!r) return;  // logic runs measure sprites without drawing them

    RgbaImage img;
    if (job && job->svg) {
        if (job->ok)
            img = std::move(job->image);
        else
            ReportUnreadable(sp.name);
    }
    if (img.empty()) img = ErrorImage();
    // Keep the texture object where the backend can: cached meshes point at it.
    if (!sp.texture ||
        !r->ReplaceTextureRGBA(sp.texture.get(), img.width, img.height, img.pixels.data()))
        sp.texture = r->CreateTextureRGBA(img.width, img.height, img.pixels.data());
    sp.pixelRect = {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
    ++S().stats.rasterised;
}

Request RequestOf(const Entry& e) {
    const Sprite& sp = *e.sprite;
    return {sp.name, sp.size, sp.borderL, sp.borderB, sp.borderR, sp.borderT};
}

// A texture the caller cannot go on without: from the raster under way for this scale
// if there is one (waiting for it, or doing it here if no worker has started it), else
// rasterised now.
void MakeNow(Entry& e) {
    if (!Renderer::current()) {
        e.job.reset();
        Install(e, nullptr);
        return;
    }
    const bool waits = !JobIsCurrent(e) || !RasterWorkers::Done(*e.job);
    if (!JobIsCurrent(e)) MakeJob(e);
    std::shared_ptr<RasterJob> job = std::move(e.job);
    RasterWorkers::Wait(job);
    Install(e, job.get());
    if (!waits) {
        ++S().stats.prepared;
        return;
    }
    ++S().stats.onDemand;
    if (S().onDemandListener) S().onDemandListener(RequestOf(e));
}

// The key and size a request resolves to: a size of 0 asks for the document's own.
std::string Key(const std::string& name, Vector2& size, float l, float b, float r, float t) {
    if (size.x <= 0 || size.y <= 0)
        size = Natural(name).value_or(Vector2{kErrorSpriteSide, kErrorSpriteSide});
    return StrCat(name, '|', size.x, 'x', size.y, '|', l, ',', b, ',', r, ',', t);
}

Entry& EntryFor(const std::string& key, const std::string& name, Vector2 size, float l, float b,
                float r, float t) {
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
    return e;
}

std::shared_ptr<Sprite> Lookup(const std::string& name, Vector2 size, float l, float b, float r,
                               float t) {
    std::string key = Key(name, size, l, b, r, t);
    Entry& e = EntryFor(key, name, size, l, b, r, t);
    if (!Current(e)) MakeNow(e);
    return e.sprite;
}

void Enqueue(const Entry& e) {
    S().queue.push_back(RequestOf(e));
}

// Hands queued requests to the workers while there is room in flight.
void Feed() {
    State& s = S();
    while (s.flight.size() < kMaxInFlight && !s.queue.empty()) {
        Request& q = s.queue.front();
        std::string key = Key(q.name, q.size, q.l, q.b, q.r, q.t);
        Entry& e = EntryFor(key, q.name, q.size, q.l, q.b, q.r, q.t);
        e.kept = true;
        if (Current(e) || JobIsCurrent(e) || !Renderer::current()) {
            if (!Current(e) && !JobIsCurrent(e)) Install(e, nullptr);  // sizes only
            e.queued = false;
            s.queue.pop_front();
            continue;
        }
        const std::shared_ptr<RasterJob>& job = MakeJob(e);
        const size_t bytes = static_cast<size_t>(job->width) * job->height * 4;
        if (!s.flight.empty() && s.flightBytes + bytes > kMaxBytesInFlight) {
            e.job.reset();  // made again when there is room
            return;
        }
        e.queued = false;
        s.queue.pop_front();
        RasterWorkers::Submit(job);
        s.flight.push_back({std::move(key), bytes});
        s.flightBytes += bytes;
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(const std::string& name, Vector2 size) {
    return Lookup(name, size, 0, 0, 0, 0);
}

std::shared_ptr<Sprite> Sprites::GetSliced(const std::string& name, Vector2 size, float l, float b,
                                           float r, float t) {
    return Lookup(name, size, l, b, r, t);
}

std::optional<Vector2> Sprites::NaturalSize(const std::string& name) {
    return Natural(name);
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
    s.refreshedScale = s.scale;
    s.refreshedGen = gen;
    // What is handed out may be on screen this frame: all of it now, rasterised side by
    // side. What only preparation holds is prepared again over the next steps.
    std::vector<Entry*> now;
    for (auto& [key, e] : s.cache) {
        if (Current(e)) continue;
        if (e.sprite.use_count() > 1) {
            if (!JobIsCurrent(e) && Renderer::current()) RasterWorkers::Submit(MakeJob(e));
            now.push_back(&e);
        } else if (e.kept && !e.queued && !JobIsCurrent(e)) {
            e.queued = true;
            Enqueue(e);
        }
    }
    for (Entry* e : now) MakeNow(*e);
}

void Sprites::Prepare(const Request& request) {
    S().queue.push_back(request);
}

bool Sprites::PrepareStep(double budgetSeconds) {
    State& s = S();
    if (s.queue.empty() && s.flight.empty()) return false;
    const double start = Now();
    Feed();
    const bool threads = RasterWorkers::threadCount() > 0;
    while (!s.flight.empty()) {
        auto it = s.cache.find(s.flight.front().key);
        Entry* e = it == s.cache.end() ? nullptr : &it->second;
        if (e && e->job && threads && !RasterWorkers::Done(*e->job)) break;  // next frame
        s.flightBytes -= s.flight.front().bytes;
        s.flight.pop_front();
        if (e && e->job) {
            std::shared_ptr<RasterJob> job = std::move(e->job);
            const bool forNow =
                job && e->jobScale == s.scale && e->jobGen == Renderer::generation();
            RasterWorkers::Wait(job);  // done already, or run here without workers
            if (forNow && !Current(*e)) {
                Install(*e, job.get());
                ++s.stats.prepared;
            } else if (!Current(*e) && !e->queued) {
                e->queued = true;  // the scale moved on while it was made: again
                Enqueue(*e);
            }
        }
        Feed();
        if (Now() - start >= budgetSeconds) break;
    }
    return preparing();
}

bool Sprites::preparing() {
    return !S().queue.empty() || !S().flight.empty();
}

void Sprites::SetClock(std::function<double()> now) {
    S().clock = std::move(now);
}

Sprites::Stats Sprites::stats() {
    return S().stats;
}

void Sprites::SetOnDemandListener(std::function<void(const Request&)> listener) {
    S().onDemandListener = std::move(listener);
}

void Sprites::ReleaseUnused() {
    std::erase_if(S().cache, [](const auto& kv) {
        const Entry& e = kv.second;
        return e.sprite.use_count() == 1 && !e.kept && !e.queued;
    });
}

void Sprites::Clear() {
    RasterWorkers::Stop();
    State& s = S();
    s.cache.clear();
    s.files.clear();
    s.naturalSizes.clear();
    s.reported.clear();
    s.queue.clear();
    s.flight.clear();
    s.flightBytes = 0;
    s.stats = {};
    s.refreshedScale = 0;
    s.refreshedGen = 0;
}

void Sprites::SetDirectory(const std::string& dir) {
    if (S().dir == dir) return;
    Clear();
    S().dir = dir;
}

}  // namespace engine
