/*
 * Converts records to and from JSON by visiting their fields. FromJson and FromJsonOverwrite
 * prepare a work object; ReadInto runs Read on it and moves it to the caller's object only on
 * success. Read and Write pick a branch by type and call themselves for elements, and for a record
 * they pass a FieldReader or FieldWriter to its JsonFields. The path grows with each level, so an
 * error names the exact spot.
 */
#pragma once
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace engine {

// Outcome of a read: ok, or the first problem with the path of the member that caused it.
struct JsonResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static JsonResult Fail(std::string msg) { return {false, std::move(msg)}; }
};

namespace json_detail {

using nlohmann::json;

// Gives HasFields something to pass to JsonFields: like FieldReader and FieldWriter it takes a
// name and a field of any type, so the concept can test whether such a call compiles.
struct AnyVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept HasFields = requires(T& t, AnyVisitor& v) {
    t.JsonFields(v);
};

// Records that bring their own nlohmann from_json / to_json (found by argument lookup).
template <class T>
concept AdlReadable = requires(const json& j, T& t) {
    from_json(j, t);
};
template <class T>
concept AdlWritable = requires(json& j, const T& t) {
    to_json(j, t);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

std::string TypeName(const json& j);
std::string Member(const std::string& path, const char* name);
std::string Index(const std::string& path, size_t i);
std::string Mismatch(const std::string& path, const char* expected, const json& got);
// Floats are written with their shortest exact text, so 0.1f stays "0.1" in files.
double FloatForJson(float f);

// Declared ahead because FieldReader calls Read before its definition.
template <class T>
bool Read(const json& j, T& out, const std::string& path, std::string& err);

// Writes out only once the value is known to fit T. The unsigned case comes first because
// is_number_integer is also true for unsigned values, and get<int64_t> would turn those above the
// int64_t maximum negative.
template <class T>
bool ReadInteger(const json& j, T& out, const std::string& path, std::string& err) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        // For int8_t the limit is 127, so 200 is refused here instead of wrapping to -56.
        if (v > static_cast<uint64_t>(L::max())) {
            err = path + ": " + std::to_string(v) + " is out of range";
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // For an unsigned T the minimum is 0, so -1 fails the first test. The upper bound is
        // compared as uint64_t because the maximum of a uint64_t cast to int64_t would be -1, and
        // every positive value would be refused.
        if (v < static_cast<int64_t>(L::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max()))) {
            err = path + ": " + std::to_string(v) + " is out of range";
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 is taken as 3 and 2.5 is refused. For uint8_t the bound is 256, so 255.0 passes and
        // 256.0 does not. The range is tested before the cast because casting an out-of-range
        // double to an integer is undefined.
        double d = j.get<double>();
        // max() + 1 is a power of two, so exact: a 64-bit max() would round up to it.
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
            d < static_cast<double>(L::max()) + 1.0) {
            out = static_cast<T>(d);
            return true;
        }
        err = path + ": expected a whole number, got " + j.dump();
        return false;
    }
    err = Mismatch(path, "a whole number", j);
    return false;
}

// Visitor that reads one object's members into a record's fields. After the first failure it skips
// the remaining fields, so err keeps the first problem and ok stays false.
template <class T>
struct FieldReader {
    const json& obj;
    const std::string& path;
    std::string& err;
    bool ok = true;
    template <class F>
    void operator()(const char* name, F& field) {
        if (!ok) return;
        auto it = obj.find(name);
        if (it == obj.end()) return;  // a missing member keeps the field's default
        ok = Read(*it, field, Member(path, name), err);
    }
};

// The order of branches matters: bool is also an integral type, so it is tested before the integer
// branch, which would refuse true. Records and fixed arrays are filled in place, so out may be
// half changed after a failure; ReadInto shields the caller by passing a work object.
template <class T>
bool Read(const json& j, T& out, const std::string& path, std::string& err) {
    if constexpr (std::is_same_v<T, json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            err = Mismatch(path, "true or false", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // The number only has to fit the underlying type. It is not compared with the named
        // enumerators, so a field can end up holding a value that has no name.
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw, path, err)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, path, err);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            err = Mismatch(path, "a number", j);
            return false;
        }
        const double d = j.get<double>();
        // Written as a negated <= so that NaN, for which the comparison is false, is refused too.
        // For a float field 1e39 is refused, as the float maximum is about 3.4e38.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            err = path + ": " + j.dump() + " is out of range";
            return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            err = Mismatch(path, "a string", j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        // Starting from the present value lets a nested record keep the members the JSON leaves
        // out.
        if (out) v = *out;
        if (!Read(j, v, path, err)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            err = Mismatch(path, "an array", j);
            return false;
        }
        // Built aside and moved in whole, so old elements are replaced, not merged, and each new
        // one starts from its own defaults.
        T v;
        v.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            if (!Read(j[i], e, Index(path, i), err)) return false;
            v.push_back(std::move(e));
        }
        out = std::move(v);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array() || j.size() != out.size()) {
            err = path + ": expected an array of " + std::to_string(out.size()) + ", got " +
                  (j.is_array() ? std::to_string(j.size()) + " entries" : TypeName(j));
            return false;
        }
        for (size_t i = 0; i < out.size(); ++i)
            if (!Read(j[i], out[i], Index(path, i), err)) return false;
        return true;
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) {
            err = Mismatch(path, "an object", j);
            return false;
        }
        FieldReader<T> reader{j, path, err};
        out.JsonFields(reader);
        return reader.ok;
    } else if constexpr (AdlReadable<T>) {
        // from_json may throw halfway, so it works on a copy that starts with the present values.
        // Only the library's exceptions become an error; others pass through to the caller.
        T v = out;
        try {
            from_json(j, v);
        } catch (const nlohmann::json::exception& e) {
            err = path + ": " + e.what();
            return false;
        }
        out = std::move(v);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "JsonUtility cannot read this field type");
    }
}

template <class T>
json Write(const T& v);

struct FieldWriter {
    json& obj;
    template <class F>
    void operator()(const char* name, const F& field) {
        obj[name] = Write(field);
    }
};

template <class T>
json Write(const T& v) {
    if constexpr (std::is_same_v<T, json>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        return json(FloatForJson(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return json(v);
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional becomes null, which Read turns back into an empty one.
        return v ? Write(*v) : json(nullptr);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        // Starts as an array so that an empty container gives []. A default json is null, which
        // Read would refuse for a vector.
        json arr = json::array();
        for (const auto& e : v) arr.push_back(Write(e));
        return arr;
    } else if constexpr (HasFields<T>) {
        json obj = json::object();
        FieldWriter w{obj};
        // v is const here, so JsonFields must be callable on a const record as well.
        v.JsonFields(w);
        return obj;
    } else if constexpr (AdlWritable<T>) {
        json out;
        to_json(out, v);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "JsonUtility cannot write this field type");
    }
}

}  // namespace json_detail

// Plain records to and from JSON text: members are named like the fields, a missing
// member keeps the field's default, unknown members are ignored, and a member of the
// wrong type fails the whole read without touching the target.
class JsonUtility {
  public:
    // Deeper documents are refused before they are parsed: the library's dump and copy
    // recurse once per level, so a hostile file could otherwise overflow the stack.
    static constexpr int kMaxDepth = 64;

    // Parses text; on failure says where the text stops being JSON, or that it nests
    // deeper than maxDepth arrays and objects.
    static std::optional<nlohmann::json> Parse(const std::string& text,
                                               std::string* error = nullptr,
                                               int maxDepth = kMaxDepth);
    // The deepest nesting of arrays and objects in text (brackets inside strings do not
    // count), stopping once it passes `stopAbove`. Exact for valid JSON.
    static int NestingDepth(std::string_view text, int stopAbove = kMaxDepth);

    // Members missing from the JSON take the defaults of a new T, not what out held before.
    template <class T>
    static JsonResult FromJson(const nlohmann::json& value, T& out) {
        T fresh{};
        return ReadInto(value, fresh, out);
    }
    template <class T>
    static JsonResult FromJson(const std::string& text, T& out) {
        std::string err;
        auto j = Parse(text, &err);
        if (!j) return JsonResult::Fail(err);
        return FromJson(*j, out);
    }
    // Starts from target, so missing members keep their present values: {"volume":1} read over
    // volume 5 and speed 7 gives volume 1 and speed 7.
    template <class T>
    static JsonResult FromJsonOverwrite(const nlohmann::json& value, T& target) {
        T copy = target;
        return ReadInto(value, copy, target);
    }
    template <class T>
    static JsonResult FromJsonOverwrite(const std::string& text, T& target) {
        std::string err;
        auto j = Parse(text, &err);
        if (!j) return JsonResult::Fail(err);
        return FromJsonOverwrite(*j, target);
    }
    template <class T>
    static nlohmann::json ToJsonValue(const T& value) {
        return json_detail::Write(value);
    }
    // An indent of -1 puts everything on one line. dump throws if a string is not valid UTF-8.
    template <class T>
    static std::string ToJson(const T& value, bool pretty = false) {
        return ToJsonValue(value).dump(pretty ? 4 : -1);
    }
    // Reads a JSON file under the assets folder ("data/shapes.json").
    static std::optional<nlohmann::json> ReadAsset(const std::string& relativePath,
                                                   std::string* error = nullptr);

  private:
    // Paths start at "$", so a bad third entry gives, say, "$.items[2]: expected a string, got
    // null". The move comes after Read has succeeded, which keeps out untouched on failure.
    template <class T>
    static JsonResult ReadInto(const nlohmann::json& value, T& work, T& out) {
        std::string err;
        if (!json_detail::Read(value, work, "$", err)) return JsonResult::Fail(err);
        out = std::move(work);
        return {};
    }
};

}  // namespace engine
