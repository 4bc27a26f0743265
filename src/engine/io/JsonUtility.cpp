#include "engine/io/JsonUtility.h"

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"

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

double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;  // JSON has no infinities; a record never holds them
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace json_detail

std::optional<nlohmann::json> JsonUtility::Parse(const std::string& text, std::string* error) {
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
    if (!j && error) *error = path + ": " + err;
    return j;
}
