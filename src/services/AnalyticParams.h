#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One parameter value of an event: absent, integer, boolean, float or text. The service
// takes text: integers in decimal, booleans as True or False, floats with at most seven
// significant digits.
class AnalyticValue {
  public:
    AnalyticValue() = default;  // absent: the parameter is left out
    AnalyticValue(int v) : v_(v) {}
    AnalyticValue(bool v) : v_(v) {}
    AnalyticValue(float v) : v_(v) {}
    AnalyticValue(std::string v) : v_(std::move(v)) {}
    AnalyticValue(const char* v) : v_(std::string(v)) {}

    bool isAbsent() const { return std::holds_alternative<std::monostate>(v_); }
    std::string ToText() const;
    bool operator==(const AnalyticValue&) const = default;

  private:
    std::variant<std::monostate, int, bool, float, std::string> v_;
};

std::string FloatText(float v);

// The parameters of one event in the order their keys were first set; setting a key again
// replaces its value in place.
class AnalyticParams {
  public:
    using Entry = std::pair<std::string, AnalyticValue>;
    void Set(const std::string& key, AnalyticValue value);
    void Clear() { entries_.clear(); }
    const AnalyticValue* Find(const std::string& key) const;
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    bool operator==(const AnalyticParams&) const = default;

  private:
    std::vector<Entry> entries_;
};
