#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientKey {
    float time = 0;  // 0..1 over the particle's life
    Color color;
};

// Colour keys blended linearly, held flat before the first and after the last.
// An empty gradient is white.
class Gradient {
  public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys);
    Color Evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // From one colour to another over the whole life.
    static Gradient Blend(Color from, Color to) { return Gradient{{0, from}, {1, to}}; }

  private:
    std::vector<GradientKey> keys_;
};

}  // namespace engine
