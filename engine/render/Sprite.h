#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// A rectangle of a texture with a pivot and nine-slice borders, as the interface and sprite renderers draw it.
class Sprite {
public:
    /// `rect` = (x, y, width, height) in texture pixels from the bottom-left; `pivot` normalised in the rect;
    /// `border` = (left, bottom, right, top) in pixels.
    Sprite(std::string name, const Texture* texture, const glm::vec4& rect, const glm::vec2& pivot = glm::vec2(0.5f),
           const glm::vec4& border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// A sprite covering a whole PNG, owning its texture (clamped at the edges). `settingsYaml` is the optional
    /// "<name>.sprite.yaml" beside it: `border: [left, bottom, right, top]`, `pivot: [x, y]`, `pixelsPerUnit: n`.
    /// Errors name `path` (and the settings file with key and line).
    static std::unique_ptr<Sprite> FromPng(std::span<const std::uint8_t> png, const std::string& path,
                                           std::optional<std::string_view> settingsYaml = std::nullopt,
                                           const std::string& settingsPath = {});
    /// The same over a texture made already (one whose PNG is decoded only when its pixels are needed).
    static std::unique_ptr<Sprite> FromTexture(std::unique_ptr<Texture> texture, const std::string& path,
                                               std::optional<std::string_view> settingsYaml = std::nullopt,
                                               const std::string& settingsPath = {});
    /// Reads "<file>.png" and, when present, "<file>.sprite.yaml" next to it.
    static std::unique_ptr<Sprite> LoadPngFile(const std::filesystem::path& pngPath);

    const std::string& Name() const { return name_; }
    const Texture* GetTexture() const { return texture_; }
    const glm::vec4& Rect() const { return rect_; }
    const glm::vec2& Pivot() const { return pivot_; }
    const glm::vec4& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units when drawn by a sprite renderer.
    glm::vec2 WorldSize() const { return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_; }
    /// Texture coordinates of the rect: (u0, v0, u1, v1).
    glm::vec4 UvRect() const;

    void SetBorder(const glm::vec4& border);
    void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }

private:
    std::string name_;
    const Texture* texture_;
    std::unique_ptr<Texture> ownedTexture_;
    glm::vec4 rect_;
    glm::vec2 pivot_;
    glm::vec4 border_;
    float pixelsPerUnit_;
};

} // namespace Engine
