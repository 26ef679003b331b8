#pragma once
// Internal to engine/ui: rich-text parsing, line breaking and glyph placement for Text.
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace Engine {

class Font;
class Texture;
enum class TextAnchor;

/// One character to lay out, with the style its rich-text tags gave it.
struct TextItem {
    char32_t codepoint = 0;
    bool bold = false;
    bool colored = false;
    glm::vec4 color{1.0f};
};

/// One glyph quad in the label's own space.
struct TextQuad {
    const Texture* texture = nullptr;
    UiRect rect;
    glm::vec4 uv{0.0f};
    bool colored = false;
    glm::vec4 color{1.0f};
};

struct TextSettings {
    Font* font = nullptr;
    float size = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment{};
    bool wrap = true;
};

class TextLayout {
public:
    /// Decodes UTF-8 (invalid bytes become U+FFFD). With `richText`, <b>, <i>, <size=…> and
    /// <color=#RRGGBB[AA] or a name> tags are applied or stripped; malformed tags stay as text.
    static void Parse(std::string_view utf8, bool richText, bool bold, std::vector<TextItem>& out);

    /// Breaks the items into lines no wider than `maxWidth` (when wrapping); returns the widest.
    float Measure(const std::vector<TextItem>& items, const TextSettings& settings, float maxWidth);
    /// The height of the lines of the last Measure.
    float Height(const TextSettings& settings) const;
    /// Places the glyphs of the last Measure inside `rect`, rasterised at `pixelSize` per em.
    void Build(const std::vector<TextItem>& items, const TextSettings& settings, const UiRect& rect, int pixelSize,
               std::vector<TextQuad>& out);

private:
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<int> glyphs_;
    std::vector<float> kerning_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
};

} // namespace Engine
