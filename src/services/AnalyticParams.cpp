/*
 * Turns event parameter values into text and holds them in a small list. ToText dispatches on the
 * type the variant holds. Set appends only after its scan finds no match, so a key appears at most
 * once.
 */
#include "services/AnalyticParams.h"

#include <cmath>
#include <cstdio>

std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Trailing zeros are dropped and large magnitudes switch to an exponent: 0.5 gives "0.5",
    // 12345678 gives "1.234568E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

std::string AnalyticValue::ToText() const {
    struct Visit {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(float v) const { return FloatText(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visit{}, v_);
}

void AnalyticParams::Set(const std::string& key, AnalyticValue value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

// The pointer leads into entries_, so a later Set of a new key or a Clear can leave it dangling.
const AnalyticValue* AnalyticParams::Find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}
