#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Platform {

/// PNG bytes of an RGBA8 image given bottom row first (the engine's texture order); written top row first
/// as PNG expects. Throws std::invalid_argument when the sizes do not match the pixels, std::runtime_error
/// when encoding fails.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgbaBottomFirst);

} // namespace Engine::Platform
