#include "engine/render/SvgSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr float kDpi = 96;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of the root <svg ...> tag, without the brackets; empty when there is none.
std::string_view RootTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at + 1);
        if (rest.starts_with("!--")) {  // a comment may hold anything, even "<svg"
            size_t end = text.find("-->", at);
            if (end == std::string_view::npos) return {};
            at = end + 3;
            continue;
        }
        if (rest.starts_with("svg") && rest.size() > 3 && (IsSpace(rest[3]) || rest[3] == '>')) {
            size_t end = rest.find('>');
            return end == std::string_view::npos ? std::string_view{} : rest.substr(3, end - 3);
        }
        // Declarations (<?xml, <!TweenCTYPE) come before the root; any other element first
        // means this is not an SVG root we can read.
        if (!rest.starts_with("?") && !rest.starts_with("!")) return {};
        ++at;
    }
    return {};
}

// The value of attribute `name` in a tag's text; nullopt when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
        std::string_view attr = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') {
            if (attr.empty()) ++i;  // a stray character: step over it
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (attr == name) return tag.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

// A length in pixels; nullopt for relative units or anything unreadable.
std::optional<float> Pixels(std::string_view value) {
    std::string s(value);
    const char* begin = s.c_str();
    while (IsSpace(*begin)) ++begin;
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v / 72 * kDpi;
    if (unit == "pc") return v / 6 * kDpi;
    if (unit == "mm") return v / 25.4f * kDpi;
    if (unit == "cm") return v / 2.54f * kDpi;
    if (unit == "in") return v * kDpi;
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> SvgDeclaredSize(std::string_view svgText) {
    std::string_view tag = RootTag(svgText);
    if (tag.empty()) return std::nullopt;
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    auto pw = Pixels(*w), ph = Pixels(*h);
    if (!pw || !ph) return std::nullopt;
    return Vector2{std::ceil(*pw), std::ceil(*ph)};
}

}  // namespace engine
