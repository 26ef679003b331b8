#pragma once
#include <cstdint>

namespace Engine {

/// The engine's shared random generator. Its sequence is fixed for a seed on every
/// platform (own generator and mappings, no implementation-defined distributions).
class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed() { return seed_; }
    /// Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [min, max] (either order).
    static float Range(float min, float max);
    /// Uniform float in [0, 1].
    static float Value();
    /// Raw 32 bits.
    static std::uint32_t Next();

private:
    static inline std::uint64_t seed_ = 0;
    static inline std::uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

} // namespace Engine
