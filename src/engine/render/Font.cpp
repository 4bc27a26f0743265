/*
 * Finds fonts and caches them for the whole process. Files are opened through FromFile, which
 * keeps one Font per path, so two families that resolve to the same file share it. Get falls back
 * to Default, and Default to a MissingFont, so neither returns null.
 */
#include "engine/render/Font.h"

#include <cstdlib>
#include <map>

#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TtfFont.h"

namespace engine {

namespace {
// fonts owns the objects, keyed by "file:" plus the path, or "missing". byFamily and defaultFont
// only point into it, so its entries must not be erased while they are in use.
struct Registry {
    std::map<std::string, std::unique_ptr<Font>> fonts;  // font objects live for the process
    std::map<std::string, Font*> byFamily;
    Font* defaultFont = nullptr;
};
Registry& R() {
    static Registry r;
    return r;
}

// A face from a file, or null when the file does not open as a font.
Font* FromFile(const std::string& path) {
    auto& slot = R().fonts["file:" + path];
    if (!slot) {
        auto f = std::make_unique<TtfFont>(path);
        // The slot stays null on failure, so a later call tries the file again.
        if (!f->Opens()) return nullptr;
        slot = std::move(f);
    }
    return slot.get();
}
}  // namespace

Font* Font::Default() {
    Registry& r = R();
    if (r.defaultFont) return r.defaultFont;
    // An explicit choice (--font, FD_FONT) wins; fontconfig finds the rest.
    std::optional<std::string> chosen = CommandLine::Value("font");
    if (!chosen || chosen->empty())
        if (const char* env = std::getenv("FD_FONT"); env && *env) chosen = env;
    if (chosen) {
        r.defaultFont = FromFile(*chosen);
        if (!r.defaultFont)
            Debug::LogError("font file not usable, looking for an installed one: " + *chosen);
    }
    if (!r.defaultFont)
        if (auto found = FontLocator::FindDefault()) r.defaultFont = FromFile(*found);
    if (!r.defaultFont) {
        Debug::LogError(
            "no font found (install fonts-quicksand or pass --font FILE); text will not show");
        auto& slot = r.fonts["missing"];
        slot = std::make_unique<MissingFont>();
        r.defaultFont = slot.get();
    }
    return r.defaultFont;
}

Font* Font::Get(const std::string& family, bool bold) {
    std::string key = family + (bold ? ":bold" : "");
    if (auto it = R().byFamily.find(key); it != R().byFamily.end()) return it->second;
    Font* f = nullptr;
    if (auto path = FontLocator::Find(family, bold, false)) f = FromFile(*path);
    if (!f) f = Default();
    // A fallback is cached too, so a family without a file of its own is not looked up again.
    R().byFamily[key] = f;
    return f;
}

void Font::ClearAll() {
    // The objects stay in the map, so pointers held elsewhere remain valid. Slots left empty by a
    // failed FromFile are skipped, as the cast of a null pointer gives null.
    for (auto& [key, f] : R().fonts)
        if (auto* t = dynamic_cast<TtfFont*>(f.get())) t->Close();
}

}  // namespace engine
