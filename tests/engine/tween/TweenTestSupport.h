#pragma once
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TweenTests {

// 1/64 s is exact in binary, so frame times add up without rounding.
inline constexpr float kStep = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Tweens::Initialize(); }
    void TearDown() override { Engine::Tweens::Shutdown(); }

    static void Run(float seconds, float step = kStep)
    {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Engine::Tweens::Update(step, step);
    }
};

// Rotations are equal when they are the same turn (q and -q included).
inline float QuatCloseness(const glm::quat& a, const glm::quat& b)
{
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
}

} // namespace TweenTests
