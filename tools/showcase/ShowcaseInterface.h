#pragma once
// The showcase's interface, built by hand into a UiDrawList: a sliced panel, a half-filled bar, text with a
// number and a semi-transparent group, laid out on a 1080 × 1920 reference scaled to the window.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Showcase {

class ShowcaseInterface {
public:
    /// Bakes the font and draws the panel sprite; throws naming the font file when it cannot be read.
    void Load(const std::filesystem::path& fontPath);
    void Build(Engine::UiDrawList& list, int width, int height, int score) const;
    /// Drawable pixel inside the panel where the object drawn over the interface belongs.
    glm::vec2 OverlayPixel(int width, int height) const { return ToPixels({840.0f, 300.0f}, width, height); }

private:
    struct Glyph {
        glm::vec2 min, max;     // offsets from the pen at the baseline, y down (font units at bake size)
        glm::vec2 uvMin, uvMax; // top-left origin in the atlas
        float advance;
    };

    static float Scale(int width, int height);
    static glm::vec2 ToPixels(const glm::vec2& reference, int width, int height);
    void AddQuad(Engine::UiDrawList& list, const Engine::Texture* texture, const glm::vec2& min, const glm::vec2& max,
                 const glm::vec4& uv, const glm::vec4& color) const;
    void AddSliced(Engine::UiDrawList& list, const glm::vec2& min, const glm::vec2& max, const glm::vec4& color,
                   float scale) const;
    void AddText(Engine::UiDrawList& list, std::string_view text, const glm::vec2& baseline, float pixelHeight,
                 const glm::vec4& color) const;

    std::unique_ptr<Engine::Texture> panelTexture_;
    std::unique_ptr<Engine::Sprite> panel_;
    std::unique_ptr<Engine::Texture> fontTexture_;
    std::vector<Glyph> glyphs_;
    float bakeHeight_ = 64.0f;
};

} // namespace Showcase
