/*
 * Parses hex colour strings into float channels.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

// Takes either letter case; -1 marks a character that is not a hex digit.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Color::TryParseHtml(const char* s, Color& out) {
    if (!s || *s != '#') return false;
    ++s;
    size_t n = std::strlen(s);
    if (n != 6 && n != 8) return false;
    // Alpha stays 1 when only six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // In "#ffcc00", cc is 12 * 16 + 12 = 204, and 204 / 255 = 0.8.
        ch[i] = (hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has parsed, so a failure leaves `out` untouched.
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace engine
