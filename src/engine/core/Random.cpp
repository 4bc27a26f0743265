#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    // One generator per thread: the main thread's is the game's; the balancing simulator
    // seeds its worker threads' own per match, so its results do not depend on threads.
    static thread_local std::mt19937 gen(12345u);
    return gen;
}

void Random::InitState(uint32_t seed) {
    engine().seed(seed);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b), ++a, ++b;  // (b, a]: mirrors the exclusive upper end
    uint32_t span = static_cast<uint32_t>(b - a);
    // Rejection sampling keeps the draw uniform and independent of the library's distributions.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r;
    do r = engine()();
    while (r >= limit);
    return a + static_cast<int>(r % span);
}

float Random::value() {
    return static_cast<float>(engine()() / 4294967295.0);
}

float Random::Range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace engine
