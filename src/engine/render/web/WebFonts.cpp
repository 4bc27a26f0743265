// The browser build's faces: the files shipped in the build's assets/fonts (no fontconfig
// there), Quicksand first, then the fallback.
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/TtfFont.h"
#include "engine/render/web/StbFont.h"

namespace engine {

namespace {
constexpr const char* kFaces[] = {"Quicksand-Bold.ttf", "DejaVuSans-Bold.ttf"};

struct Registry {
    std::map<std::string, std::unique_ptr<Font>> fonts;
    Font* defaultFont = nullptr;
};
Registry& R() {
    static Registry r;
    return r;
}

Font* FromFile(const std::string& path) {
    auto& slot = R().fonts[path];
    if (!slot) {
        auto f = std::make_unique<StbFont>(path);
        if (!f->Opens()) return nullptr;
        slot = std::move(f);
    }
    return slot.get();
}
}  // namespace

Font* Font::Default() {
    Registry& r = R();
    if (r.defaultFont) return r.defaultFont;
    if (auto chosen = CommandLine::Value("font"); chosen && !chosen->empty())
        r.defaultFont = FromFile(*chosen);
    for (const char* face : kFaces)
        if (!r.defaultFont) r.defaultFont = FromFile(Application::assetsPath() + "/fonts/" + face);
    if (!r.defaultFont) {
        Debug::LogError("no font in the build's assets/fonts; text will not show");
        auto& slot = r.fonts["missing"];
        slot = std::make_unique<MissingFont>();
        r.defaultFont = slot.get();
    }
    return r.defaultFont;
}

// One face ships, so every family is the default one.
Font* Font::Get(const std::string&, bool) {
    return Default();
}

void Font::ClearAll() {
    for (auto& [key, f] : R().fonts)
        if (auto* s = dynamic_cast<StbFont*>(f.get())) s->Close();
}

}  // namespace engine
