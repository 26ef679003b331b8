/*
 * Produces a repeatable stream of random numbers from one shared static state. Next steps that
 * state, and the integer and float mappings each consume one Next per draw, so an extra draw
 * anywhere shifts the results that follow.
 */
#include "engine/time/Random.h"

namespace Engine {

namespace {
// Advances `x` in place, so Seed's two calls yield different state words.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Seed(std::uint64_t seed)
{
    seed_ = seed;
    std::uint64_t x = seed;
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
}

// xoroshiro128+ upper bits: fast, and its high 32 bits are of good quality.
std::uint32_t Random::Next()
{
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    // Widened first because max - min can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales 32 bits down to the span: a draw of 0x80000000 with span 10 gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((Next() * span) >> 32));
}

// A float holds 24 bits exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
float Random::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace Engine
