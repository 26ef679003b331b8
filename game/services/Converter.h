#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Texture;
}

namespace Vellox {

// Render targets copied into readable textures, and textures encoded as PNG bytes.
class Converter {
public:
    // The last frame the renderer drew (the one render target of this engine), read from (0, 0) at full
    // size; std::runtime_error when nothing was drawn with graphics.
    static std::unique_ptr<Engine::Texture> ConvertRenderTexture2Texture2D();
    // The texture resource at `path`, or the last frame for the path "RenderTexture"; anything else fails
    // with "Only render textures and 2D textures can be converted".
    static std::unique_ptr<Engine::Texture> ConvertRenderTexture2Texture2D(std::string_view path);
    static std::vector<std::uint8_t> ConvertTexture2Bitmap(std::string_view texturePath);
    static std::vector<std::uint8_t> ConvertRenderTexture2Bitmap();
    static std::vector<std::uint8_t> ConvertTexture2D2Bitmap(const Engine::Texture& texture);

    static constexpr std::string_view renderTexturePath = "RenderTexture";
};

} // namespace Vellox
