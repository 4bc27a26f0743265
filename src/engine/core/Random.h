#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's generator; all game randomness goes through it so a seed reproduces a run.
// Each thread has its own (the game runs on the main thread).
class Random {
  public:
    static void InitState(uint32_t seed);
    // a <= x < b; Range(a, a) == a.
    static int Range(int a, int b);
    // Both ends included.
    static float Range(float a, float b);
    static float value();  // [0, 1]
    static std::mt19937& engine();
};

}  // namespace engine
