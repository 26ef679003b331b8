/*
 * Encodes pixels to PNG in memory: the rows are copied in reverse order, then stb_image_write
 * hands its output to a callback that appends it to the result.
 */
#include "engine/platform/PngEncoding.h"

#include <stb_image_write.h>

#include <cstring>

#include <stdexcept>
#include <string>

namespace Engine::Platform {

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgbaBottomFirst)
{
    // Signs are tested first, since a negative size would turn into a huge one in the cast. The
    // product is then taken in size_t, so it is not limited to the range of int.
    if (width <= 0 || height <= 0 ||
        rgbaBottomFirst.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        throw std::invalid_argument("PNG encoding: the pixels do not match a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " RGBA image");
    std::vector<std::uint8_t> out;
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> topFirst(rgbaBottomFirst.size());
    // With height 3, output rows 0, 1, 2 come from input rows 2, 1, 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(topFirst.data() + static_cast<std::size_t>(row) * stride,
                    rgbaBottomFirst.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride);
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* begin = static_cast<const std::uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, width, height, 4, topFirst.data(), static_cast<int>(stride));
    if (!ok) throw std::runtime_error("PNG encoding failed");
    return out;
}

} // namespace Engine::Platform
