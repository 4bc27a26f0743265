/*
 * Asks fontconfig for the font file that best matches a family and weight. Find makes one query
 * and copies the path out; FindDefault calls it for one family after another until one is
 * installed. Both return nothing when no file is found.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

std::optional<std::string> FontLocator::Find(const std::string& family, bool bold,
                                             bool exactFamily) {
    // Runs once; if FcInit fails, later calls return nothing without trying again.
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);  // lets fontconfig free its caches, so leak checks stay clean
        return true;
    }();
    if (!ready) return std::nullopt;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // These two steps apply the configured substitutions and fill in defaults. FcFontMatch expects
    // both to be done first.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::optional<std::string> out;
    if (match) {
        FcChar8* file = nullptr;
        bool familyOk = !exactFamily;
        FcChar8* fam = nullptr;
        // FcFontMatch returns the nearest face even when the family is not installed, so an exact
        // search compares names, ignoring case. A face can list several family names, hence the
        // index.
        for (int i = 0;
             exactFamily && FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            if (Lower(reinterpret_cast<char*>(fam)) == Lower(family)) familyOk = true;
        // file points into match, so the path is copied to out before match is destroyed.
        if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            out = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return out;
}

std::optional<std::string> FontLocator::FindDefault() {
    // Rounded faces suit the game; DejaVu Sans is on nearly every Debian machine.
    for (const char* family : {"Quicksand", "Comfortaa", "Nunito", "DejaVu Sans"})
        if (auto f = Find(family, true, true)) return f;
    // None of the named families is installed, so fontconfig's nearest substitute is accepted
    // here.
    return Find("sans-serif", true, false);
}

}  // namespace engine
