/*
 * Turns text or an asset file into a JSON document and builds the wording used in read errors.
 * ReadAsset loads the whole file and hands it to Parse, which has NestingDepth scan the raw text
 * before the parser sees it. Failures come back as an empty optional, with the reason written to
 * the error string if the caller gave one.
 */
#include "engine/io/JsonUtility.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"

namespace engine {

namespace json_detail {

std::string TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "an unknown value";
    }
}

std::string Member(const std::string& path, const char* name) {
    return path + "." + name;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string Mismatch(const std::string& path, const char* expected, const json& got) {
    return path + ": expected " + expected + ", got " + TypeName(got);
}

// The float is printed as the shortest text that gives the same float, and that text is read back
// as a double. 0.1f becomes "0.1" and then 0.1, where plain widening would give
// 0.10000000149011612.
double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;  // JSON has no infinities; a record never holds them
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace json_detail

int JsonUtility::NestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Inside a string only an unescaped quote matters. In "a\"[" the backslash sets escaped,
        // so the next quote does not end the string and the bracket is not counted.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit is all Parse needs to know: with stopAbove 64 the scan ends
            // at 65 instead of walking the rest of the text.
            if (deepest > stopAbove) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonUtility::Parse(const std::string& text, std::string* error,
                                                 int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth) {
        if (error)
            *error =
                "refused: nested deeper than " + std::to_string(maxDepth) + " arrays and objects";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonUtility::ReadAsset(const std::string& relativePath,
                                                     std::string* error) {
    std::string path = Application::assetsPath() + "/" + relativePath;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string err;
    auto j = Parse(ss.str(), &err);
    // Parse knows nothing of files, so the path is put in front of its message here.
    if (!j && error) *error = path + ": " + err;
    return j;
}

}  // namespace engine
