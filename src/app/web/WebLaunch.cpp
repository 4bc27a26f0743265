/*
 * Splits the query at each '&', decodes names and values, and turns the accepted names into flags
 * in the order they came, repeats included. A name outside the list is logged and skipped.
 */
#include "app/web/WebLaunch.h"

#include <array>
#include <string_view>

#include "engine/core/Debug.h"

using namespace engine;

namespace {
// Compared exactly and with case, after decoding, so "se%65d" counts as "seed" but "Seed" is
// refused.
constexpr std::array<std::string_view, 6> kTaken = {"seed",    "fixed-dt", "autoplay",
                                                    "offline", "link",     "dev-tab"};

// Returns -1 for a character that is no hex digit, which lets Decode check both digits before it
// uses them.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape stays as is.
std::string Decode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A cut-off "%4" at the end falls through
            // and is copied unchanged.
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::vector<std::string> WebLaunch::ArgsFromQuery(const std::string& query) {
    std::vector<std::string> args;
    std::string_view q = query;
    if (!q.empty() && q.front() == '?') q.remove_prefix(1);
    while (!q.empty()) {
        size_t amp = q.find('&');
        std::string_view pair = q.substr(0, amp);
        // The last pair must leave an empty view: npos + 1 wraps to 0, which would hand back the
        // same text and loop forever.
        q = amp == std::string_view::npos ? std::string_view() : q.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string key = Decode(pair.substr(0, eq));
        bool taken = false;
        for (auto k : kTaken) taken = taken || key == k;
        if (!taken) {
            Debug::LogWarning("page address: ignoring ?" + key);
            continue;
        }
        // "autoplay" becomes "--autoplay", while "link=" becomes "--link=" with an empty value.
        if (eq == std::string_view::npos) {
            args.push_back("--" + key);
        } else {
            // --flag=value, so a value that starts with "--" stays a value.
            args.push_back("--" + key + "=" + Decode(pair.substr(eq + 1)));
        }
    }
    return args;
}
