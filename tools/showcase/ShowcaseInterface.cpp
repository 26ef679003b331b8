/*
 * Turns a rounded panel image and a baked font into textured quads for a small score display. Load
 * must run before Build, because the quads take their texture coordinates from the sprite and the
 * glyph table made there. Build empties the list and refills it, converting reference positions to
 * window pixels and passing them through the sliced-panel and text helpers, which both end in
 * AddQuad. Positions have y pointing up, while glyph offsets and atlas coordinates come with y
 * pointing down and are flipped on the way.
 */
#include "tools/showcase/ShowcaseInterface.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Showcase {

namespace {
constexpr int kAtlas = 512;
constexpr int kFirstChar = 32;
constexpr int kCharCount = 96;

// Each pixel centre is clamped to the rectangle inset by the radius, and the distance to that
// point minus the radius gives the signed edge distance. With size 64 and radius 22, the corner
// pixel clamps to (22, 22) and gets about 30.4 - 22 = 8.4, so it is transparent. The radius may
// not exceed half the size, or the clamp limits would cross.
std::unique_ptr<Engine::Texture> RoundedPanel(int size, float radius)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded rectangle (negative inside).
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Pixels less than 4 inside the edge are darkened to 178 of 255, which leaves a
            // visible rim after tinting.
            const float rim = d > -4.0f ? 0.70f : 1.0f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * rim);
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    auto texture = std::make_unique<Engine::Texture>("Panel", size, size, std::move(px));
    texture->SetWrap(Engine::TextureWrap::Clamp);
    texture->SetFilter(Engine::TextureFilter::Bilinear);
    return texture;
}
} // namespace

void ShowcaseInterface::Load(const std::filesystem::path& fontPath)
{
    panelTexture_ = RoundedPanel(64, 22.0f);
    // The border of 24 is wider than the corner radius of 22, so the curves stay inside the corner
    // slices and the stretched slices contain only straight edges. The sprite gets a plain pointer
    // to the texture, which panelTexture_ keeps alive.
    panel_ = std::make_unique<Engine::Sprite>("Panel", panelTexture_.get(), glm::vec4(0, 0, 64, 64), glm::vec2(0.5f),
                                              glm::vec4(24.0f));

    std::ifstream in(fontPath, std::ios::binary);
    if (!in) throw std::runtime_error("Font not found: " + fontPath.string());
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> coverage(kAtlas * kAtlas);
    stbtt_bakedchar baked[kCharCount];
    if (stbtt_BakeFontBitmap(font.data(), 0, bakeHeight_, coverage.data(), kAtlas, kAtlas, kFirstChar, kCharCount, baked) ==
        0)
        throw std::runtime_error("Font cannot be baked: " + fontPath.string());
    // White glyphs whose alpha is the coverage, bottom row first like every texture.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kAtlas) * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            // The baked bitmap has its top row first, so row 0 goes to row 511 here. The glyph
            // coordinates below stay unflipped, and AddText makes up for that.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(kAtlas - 1 - y) * kAtlas + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[static_cast<std::size_t>(y) * kAtlas + x];
        }
    fontTexture_ = std::make_unique<Engine::Texture>("Font", kAtlas, kAtlas, std::move(rgba));
    fontTexture_->SetWrap(Engine::TextureWrap::Clamp);
    fontTexture_->SetFilter(Engine::TextureFilter::Trilinear);
    // A glyph's index must equal its character code minus kFirstChar, so a repeated Load has to
    // start from an empty table.
    glyphs_.clear();
    for (const stbtt_bakedchar& c : baked)
        glyphs_.push_back({{c.xoff, c.yoff},
                           {c.xoff + (c.x1 - c.x0), c.yoff + (c.y1 - c.y0)},
                           {c.x0 / float(kAtlas), c.y0 / float(kAtlas)},
                           {c.x1 / float(kAtlas), c.y1 / float(kAtlas)},
                           c.xadvance});
}

// The smaller ratio wins, so the whole reference area fits: a 1920 × 1080 window gives min(1.78,
// 0.5625) = 0.5625.
float ShowcaseInterface::Scale(int width, int height) { return std::min(width / 1080.0f, height / 1920.0f); }

// Spare width is split evenly between both sides, while spare height stays above the layout. In a
// 1920 × 1080 window the left margin is (1920 - 607.5) / 2 = 656.25, so reference point (80, 120)
// lands at (701.25, 67.5).
glm::vec2 ShowcaseInterface::ToPixels(const glm::vec2& reference, int width, int height)
{
    const float s = Scale(width, height);
    return glm::vec2((width - 1080.0f * s) * 0.5f, 0.0f) + reference * s;
}

// Here uv holds the minimum corner in xy and the maximum corner in zw. Both arrays must list the
// corners in the same order, or the image would twist.
void ShowcaseInterface::AddQuad(Engine::UiDrawList& list, const Engine::Texture* texture, const glm::vec2& min,
                                const glm::vec2& max, const glm::vec4& uv, const glm::vec4& color) const
{
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    list.AddQuad(texture, corners, uvs, color);
}

// Cuts the rectangle into three by three quads, so corners keep their shape while edges and centre
// stretch. With borders of 24 and scale 2, the 920 × 440 panel gets 48 pixel corners; a strip only
// 24 pixels high would lower the factor to 24 / 48 = 0.5, and its two 12 pixel borders would just
// meet.
void ShowcaseInterface::AddSliced(Engine::UiDrawList& list, const glm::vec2& min, const glm::vec2& max,
                                  const glm::vec4& color, float scale) const
{
    const glm::vec4 r = panel_->Rect();
    const glm::vec4 b = panel_->Border();
    const float w = static_cast<float>(panelTexture_->Width()), h = static_cast<float>(panelTexture_->Height());
    const float us[4] = {r.x / w, (r.x + b.x) / w, (r.x + r.z - b.z) / w, (r.x + r.z) / w};
    const float vs[4] = {r.y / h, (r.y + b.y) / h, (r.y + r.w - b.w) / h, (r.y + r.w) / h};
    // Borders shrink together when the rectangle is smaller than both of them.
    const float k = std::min({scale, (max.x - min.x) / (b.x + b.z), (max.y - min.y) / (b.y + b.w)});
    const float xs[4] = {min.x, min.x + b.x * k, max.x - b.z * k, max.x};
    const float ys[4] = {min.y, min.y + b.y * k, max.y - b.w * k, max.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddQuad(list, panelTexture_.get(), {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                    {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
}

void ShowcaseInterface::AddText(Engine::UiDrawList& list, std::string_view text, const glm::vec2& baseline,
                                float pixelHeight, const glm::vec4& color) const
{
    const float k = pixelHeight / bakeHeight_;
    float pen = baseline.x;
    for (char ch : text) {
        // The cast keeps bytes above 127 from turning negative where char is signed. Codes outside
        // 32 to 127 are skipped without moving the pen.
        const int index = static_cast<unsigned char>(ch) - kFirstChar;
        if (index < 0 || index >= kCharCount) continue;
        const Glyph& g = glyphs_[static_cast<std::size_t>(index)];
        // Glyph offsets grow downwards, so the largest y offset gives the lower edge of the quad.
        const glm::vec2 min(pen + g.min.x * k, baseline.y - g.max.y * k);
        const glm::vec2 max(pen + g.max.x * k, baseline.y - g.min.y * k);
        // A glyph without width, such as a space, adds no quad but still advances the pen. The v
        // coordinates are taken from 1 because Load stored the atlas upside down.
        if (g.max.x > g.min.x)
            AddQuad(list, fontTexture_.get(), min, max, {g.uvMin.x, 1.0f - g.uvMax.y, g.uvMax.x, 1.0f - g.uvMin.y}, color);
        pen += g.advance * k;
    }
}

void ShowcaseInterface::Build(Engine::UiDrawList& list, int width, int height, int score) const
{
    list.Clear();
    const float s = Scale(width, height);
    const auto px = [&](float x, float y) { return ToPixels({x, y}, width, height); };

    // The bottom panel with a label, a number and a half-filled bar.
    AddSliced(list, px(80, 120), px(1000, 560), {0.16f, 0.20f, 0.34f, 0.92f}, s * 2.0f);
    char label[32];
    // The longest result, with the sign and ten digits of the smallest 32-bit int, is 17
    // characters, well within the buffer.
    std::snprintf(label, sizeof label, "Score %d", score);
    AddText(list, label, px(140, 430), 96.0f * s, {1.0f, 1.0f, 1.0f, 1.0f});
    AddSliced(list, px(140, 230), px(940, 310), {0.06f, 0.06f, 0.10f, 1.0f}, s * 1.2f);
    // The fill starts at the same left edge as its track and covers 400 of its 800 units. The
    // share is written here and again in the text below, so the two must change together.
    AddSliced(list, px(140, 230), px(140 + 800 * 0.5f, 310), {0.35f, 0.88f, 0.42f, 1.0f}, s * 1.2f);
    AddText(list, "50%", px(960 - 130, 330), 56.0f * s, {0.85f, 0.95f, 0.85f, 1.0f});

    // A group at half opacity: everything in it carries the group's alpha.
    const float group = 0.5f;
    AddSliced(list, px(60, 1660), px(1020, 1840), {1.0f, 1.0f, 1.0f, 0.9f * group}, s * 2.0f);
    AddText(list, "Level 7", px(110, 1720), 88.0f * s, {0.10f, 0.12f, 0.25f, 1.0f * group});
}

} // namespace Showcase
