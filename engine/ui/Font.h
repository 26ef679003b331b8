#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Resources;
class Texture;

/// A TrueType face with a glyph atlas: glyphs are rasterised on first use at the pixel size
/// the canvas needs and packed into one-channel atlas pages (coverage, drawn as white with that
/// alpha); each new glyph changes only its own region of a page. A full page is followed by another,
/// up to a limit; past it, glyphs of that frame draw as nothing and FlushAtlas (between frames: the
/// interface calls it before the next frame's layouts) clears the atlas and bumps its generation, so
/// texts lay themselves out again — never in the middle of a layout.
class Font {
public:
    /// One glyph in the atlas, in pixels of its raster size.
    struct Glyph {
        /// Bottom-left corner relative to the pen on the baseline, y up.
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        /// (u0, v0, u1, v1) in the atlas page.
        glm::vec4 uv{0.0f};
        /// The atlas page holding it (nullptr for a glyph without pixels).
        const Texture* texture = nullptr;
    };

    /// Texels along each side of an atlas page, and how many pages a font keeps at most.
    static constexpr int kAtlasSize = 1024;
    static constexpr int kMaxPages = 4;

    /// Parses TrueType data (kept by the font). Throws std::runtime_error naming `name`.
    Font(std::string name, std::vector<std::uint8_t> ttf);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads a .ttf file; errors name the path.
    static std::unique_ptr<Font> LoadFile(const std::filesystem::path& path);

    /// Lets the store load .ttf resources as fonts; a font "Name-Bold" beside "Name" becomes its
    /// bold face.
    static void RegisterLoader(Resources& store);

    /// The regular face of the build's fonts (Fonts/DejaVuSans.ttf), its bold companion set;
    /// loaded on first use through the open resource store (else from the font folder).
    /// Throws when the files cannot be read.
    static Font& Default();
    /// Makes `font` (owned elsewhere, e.g. by the resource store) the default; nullptr goes back to
    /// loading the build's fonts on first use.
    static void SetDefault(Font* font);
    /// Where Default() reads from when set (before the store), else without an open store
    /// ${ES_ASSET_DIR}/Fonts, else "assets/Fonts" beside the working directory.
    static void SetFontFolder(std::filesystem::path folder);

    const std::string& Name() const { return name_; }
    /// The face used for bold text (this face when none is set).
    Font& Bold() { return bold_ ? *bold_ : *this; }
    void SetBold(Font* bold) { bold_ = bold; }

    /// Vertical metrics at an em size: ascent above the baseline (positive), descent below it
    /// (negative), and the distance between baselines.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;

    /// The glyph index of a code point (0, the missing-glyph box, when the face lacks it).
    int GlyphIndex(char32_t codepoint);
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;

    /// The glyph rasterised at `pixelSize` pixels per em, packed into the atlas on first use.
    Glyph RasterGlyph(int glyph, int pixelSize);
    /// The first atlas page.
    const Texture& AtlasTexture() const { return *pages_.front().texture; }
    std::size_t PageCount() const { return pages_.size(); }
    const Texture& AtlasPage(std::size_t index) const { return *pages_.at(index).texture; }
    /// Bumped whenever the atlas was cleared: glyphs from before are stale.
    unsigned Generation() const { return generation_; }
    /// Between frames' rasterising: clears the atlas when glyphs found no room (see above).
    void FlushAtlas();
    /// Flushes every font alive.
    static void FlushAll();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::unique_ptr<Texture> texture;
        std::vector<Shelf> shelves;
    };
    static bool Pack(Page& page, int width, int height, int& x, int& y);
    void AddPage();
    void ClearAtlas();

    std::string name_;
    std::vector<std::uint8_t> ttf_;
    struct Face;
    std::unique_ptr<Face> face_;
    Font* bold_ = nullptr;
    std::unique_ptr<Font> ownedBold_;
    float unitsAscent_ = 0, unitsDescent_ = 0, unitsLineGap_ = 0, unitsPerEm_ = 1;

    std::unordered_map<char32_t, int> glyphIndices_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<Page> pages_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> flipped_;
    unsigned generation_ = 0;
    bool full_ = false; // a glyph found no room in any page this frame
    Font* previousFont_ = nullptr;
    Font* nextFont_ = nullptr;
};

} // namespace Engine
