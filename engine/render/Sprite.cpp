/*
 * Builds sprites from a texture rectangle, or from a whole PNG with optional YAML settings.
 * LoadPngFile reads the files and passes them to FromPng, which makes the texture and hands it to
 * FromTexture, where settings are parsed and the validating constructor runs. Sprites from these
 * factories own their texture; one constructed directly only borrows it, so that texture must
 * outlive the sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/render/ImageFile.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"

#include <stdexcept>

namespace Engine {

namespace {
// What "<name>.sprite.yaml" beside a PNG may say.
struct SpriteSettings {
    glm::vec4 border{0.0f};
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
    void Fields(FieldVisitor& v)
    {
        v.Field("border", border);
        v.Field("pivot", pivot);
        v.Field("pixelsPerUnit", pixelsPerUnit);
    }
};
} // namespace

Sprite::Sprite(std::string name, const Texture* texture, const glm::vec4& rect, const glm::vec2& pivot,
               const glm::vec4& border, float pixelsPerUnit)
    : name_(std::move(name)), texture_(texture), rect_(rect), pivot_(pivot), border_(0.0f), pixelsPerUnit_(pixelsPerUnit)
{
    // Must come first, because the rectangle check below reads the texture's size.
    if (!texture_) throw std::invalid_argument("Sprite '" + name_ + "' has no texture");
    // Touching the far edge is allowed: on a 32 pixel wide texture, x = 12 with width 20 ends at
    // 32 and fits, while x = 13 is refused.
    if (rect_.z <= 0 || rect_.w <= 0 || rect_.x < 0 || rect_.y < 0 || rect_.x + rect_.z > texture_->Width() ||
        rect_.y + rect_.w > texture_->Height())
        throw std::invalid_argument("Sprite '" + name_ + "': rectangle lies outside its texture");
    if (pixelsPerUnit_ <= 0) throw std::invalid_argument("Sprite '" + name_ + "': pixelsPerUnit must be positive");
    // Runs after the rectangle is checked, since SetBorder measures the borders against rect_.
    SetBorder(border);
}

void Sprite::SetBorder(const glm::vec4& border)
{
    // Opposite borders may meet but not overlap: a sprite 30 wide accepts left 10 with right 20,
    // but not right 21. A refused border leaves the old one in place.
    if (glm::any(glm::lessThan(border, glm::vec4(0.0f))) || border.x + border.z > rect_.z || border.y + border.w > rect_.w)
        throw std::invalid_argument("Sprite '" + name_ + "': borders are negative or wider than the sprite");
    border_ = border;
}

glm::vec4 Sprite::UvRect() const
{
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    // The last two values are the far corner, not a size: rect (16, 0, 16, 32) in a 64x32 texture
    // gives (0.25, 0, 0.5, 1).
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

std::unique_ptr<Sprite> Sprite::FromPng(std::span<const std::uint8_t> png, const std::string& path,
                                        std::optional<std::string_view> settingsYaml, const std::string& settingsPath)
{
    return FromTexture(Texture::FromPng(png, path), path, settingsYaml, settingsPath);
}

std::unique_ptr<Sprite> Sprite::FromTexture(std::unique_ptr<Texture> texture, const std::string& path,
                                            std::optional<std::string_view> settingsYaml, const std::string& settingsPath)
{
    texture->SetWrap(TextureWrap::Clamp);
    // This path only labels the YAML for the parser; no file is opened here.
    const std::string yamlPath = settingsPath.empty() ? path + ".sprite.yaml" : settingsPath;
    SpriteSettings settings;
    YamlNode root;
    if (settingsYaml) {
        root = YamlNode::Parse(*settingsYaml, yamlPath);
        ReadOptions options;
        options.unknownKeys = UnknownKeys::Error;
        ReadFields(root, settings, options);
        // Tested before the constructor does so, to report the problem against its key in the
        // settings.
        if (settings.pixelsPerUnit <= 0) root.Get("pixelsPerUnit").Fail("'pixelsPerUnit' must be positive", "pixelsPerUnit");
    }
    const Texture* raw = texture.get();
    const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(raw->Width()), static_cast<float>(raw->Height()));
    std::unique_ptr<Sprite> sprite;
    try {
        sprite = std::make_unique<Sprite>(raw->Name(), raw, rect, settings.pivot, settings.border, settings.pixelsPerUnit);
    } catch (const std::invalid_argument& e) {
        // The rectangle covers the whole texture and the scale has been checked, so a refusal here
        // comes from the border; it is reported at that key when the settings contain it.
        if (const YamlNode* border = root.Find("border")) border->Fail(std::string("'border': ") + e.what(), "border");
        throw std::runtime_error(path + ": " + e.what());
    }
    // Moving the pointer does not move the texture, so the raw pointer the sprite took at
    // construction still refers to it.
    sprite->ownedTexture_ = std::move(texture);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::LoadPngFile(const std::filesystem::path& pngPath)
{
    const auto png = ImageFile::ReadFileBytes(pngPath, "Sprite");
    std::filesystem::path settings = pngPath;
    // Replaces the extension rather than appending: "hero.png" looks for "hero.sprite.yaml".
    settings.replace_extension(".sprite.yaml");
    if (std::filesystem::exists(settings)) {
        const std::string text = ImageFile::ReadFileText(settings, "Sprite settings");
        return FromPng(png, pngPath.string(), std::string_view(text), settings.string());
    }
    return FromPng(png, pngPath.string());
}

} // namespace Engine
