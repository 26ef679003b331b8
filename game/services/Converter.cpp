/*
 * Produces standalone textures and PNG bytes from either the last rendered frame or a texture
 * resource. The path overloads treat renderTexturePath as a request for the frame and look up any
 * other path as a .png resource. The bitmap methods all end in ConvertTexture2D2Bitmap, which does
 * the encoding.
 */
#include "game/services/Converter.h"

#include "engine/platform/PngEncoding.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Vellox {

namespace {

[[noreturn]] void NotConvertible(std::string_view path)
{
    throw std::invalid_argument("Only render textures and 2D textures can be converted: '" + std::string(path) + "'");
}

} // namespace

std::unique_ptr<Engine::Texture> Converter::ConvertRenderTexture2Texture2D()
{
    Engine::RenderSystem* renderer = Engine::RenderSystem::Current();
    std::vector<std::uint8_t> topFirst;
    int width = 0, height = 0;
    if (!renderer || !renderer->ReadLastFrame(topFirst, width, height))
        throw std::runtime_error("No rendered frame to convert: nothing was drawn with graphics");
    // The renderer delivers the top row first and the new texture takes the bottom row first, so
    // rows are copied in reverse: with a height of 3, row 0 comes from source row 2. Each pixel
    // takes 4 bytes.
    std::vector<std::uint8_t> bottomFirst(topFirst.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    for (int row = 0; row < height; ++row)
        std::memcpy(bottomFirst.data() + static_cast<std::size_t>(row) * stride,
                    topFirst.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride);
    return std::make_unique<Engine::Texture>("RenderTexture", width, height, std::move(bottomFirst));
}

std::unique_ptr<Engine::Texture> Converter::ConvertRenderTexture2Texture2D(std::string_view path)
{
    if (path == renderTexturePath) return ConvertRenderTexture2Texture2D();
    if (!Engine::Resources::IsOpen() || !Engine::Resources::Instance().Exists(path, ".png")) NotConvertible(path);
    const Engine::Texture* texture = Engine::Resources::Instance().Load<Engine::Texture>(path);
    // Builds a new texture for the caller to own, apart from the one Resources loaded.
    return std::make_unique<Engine::Texture>(texture->Name(), texture->Width(), texture->Height(), texture->Pixels());
}

std::vector<std::uint8_t> Converter::ConvertTexture2Bitmap(std::string_view texturePath)
{
    if (texturePath == renderTexturePath) return ConvertRenderTexture2Bitmap();
    if (!Engine::Resources::IsOpen() || !Engine::Resources::Instance().Exists(texturePath, ".png"))
        NotConvertible(texturePath);
    return ConvertTexture2D2Bitmap(*Engine::Resources::Instance().Load<Engine::Texture>(texturePath));
}

std::vector<std::uint8_t> Converter::ConvertRenderTexture2Bitmap()
{
    // The temporary texture lives until the whole expression ends, so the reference stays valid
    // during encoding.
    return ConvertTexture2D2Bitmap(*ConvertRenderTexture2Texture2D());
}

std::vector<std::uint8_t> Converter::ConvertTexture2D2Bitmap(const Engine::Texture& texture)
{
    return Engine::Platform::EncodePng(texture.Width(), texture.Height(), texture.Pixels());
}

} // namespace Vellox
