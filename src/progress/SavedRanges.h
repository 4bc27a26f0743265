#pragma once
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

// Every saved number has a valid range, written in its record's SavedRanges() beside the
// defaults. A value read from a file outside its range is clamped into it, and the file,
// the field and the value read are logged.
class RangeClamp {
  public:
    explicit RangeClamp(std::string file) : file_(std::move(file)) {}

    template <class T, class L>
    void operator()(const std::string& name, T& value, L lo, L hi) {
        const T low = static_cast<T>(lo), high = static_cast<T>(hi);
        T fixed = value;
        if constexpr (std::floating_point<T>) {
            if (std::isnan(value)) fixed = low;
        }
        if (fixed < low) fixed = low;
        if (fixed > high) fixed = high;
        if (fixed == value) return;
        engine::Debug::LogError(engine::StrCat(file_, ": ", name, " ", value, " is outside ", low,
                                               "..", high, "; using ", fixed));
        value = fixed;
        clamped_ += 1;
    }
    template <class T, class L>
    void operator()(const std::string& name, std::optional<T>& value, L lo, L hi) {
        if (value) (*this)(name, *value, lo, hi);
    }
    int clamped() const { return clamped_; }

  private:
    std::string file_;
    int clamped_ = 0;
};

template <class M>
concept HasSavedRanges = requires(M& m, RangeClamp& clamp) {
    m.SavedRanges(clamp);
};
