/*
 * Turns TrueType data into metrics and textured glyphs through stb_truetype. RasterGlyph is the
 * centre: it looks in a cache, asks Pack for room page by page, adds a page when none has any, and
 * uploads the bitmap. When the page limit is reached it sets a flag that FlushAtlas acts on later,
 * so glyph places handed out during a layout stay valid until that flush. Live fonts form a linked
 * list through which FlushAll reaches them, and a separate shared record holds the default font
 * and its folder.
 */
#include "engine/ui/Font.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {

// Empty texels kept to the right of and above a glyph, so bilinear filtering at its edge does not
// pick up a neighbour's coverage.
constexpr int kPadding = 1;

// Every font alive, linked through the fonts themselves: plain storage that outlives any font.
constinit Font* g_firstFont = nullptr;

// The font in `loaded` is owned here; `chosen` is borrowed and wins over it, so its owner must
// keep it alive while it is set.
struct DefaultFonts {
    std::filesystem::path folder;
    std::unique_ptr<Font> loaded;
    Font* chosen = nullptr;
};

DefaultFonts& Defaults()
{
    // Built on first call, so the order in which static objects are initialised does not matter.
    // The loaded font dies at program exit and still unlinks itself, which works because
    // g_firstFont is a plain pointer.
    static DefaultFonts defaults;
    return defaults;
}

std::filesystem::path FontFolder()
{
    auto& d = Defaults();
    if (!d.folder.empty()) return d.folder;
    // An empty ES_ASSET_DIR counts as unset.
    if (const char* assets = std::getenv("ES_ASSET_DIR"); assets && *assets) return std::filesystem::path(assets) / "Fonts";
    return std::filesystem::path("assets") / "Fonts";
}

} // namespace

// Keeps the stb type out of the header. stbtt_fontinfo points into the font's bytes without
// copying them, so ttf_ must stay unchanged for as long as the face is used.
struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(std::string name, std::vector<std::uint8_t> ttf)
    : name_(std::move(name)), ttf_(std::move(ttf)), face_(std::make_unique<Face>())
{
    // Empty data is given the offset -1, the value stb returns for unrecognised data, so one test
    // rejects both before anything is parsed.
    const int offset = ttf_.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face_->info, ttf_.data(), offset))
        throw std::runtime_error("Font '" + name_ + "': not TrueType data");
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    unitsAscent_ = static_cast<float>(ascent);
    unitsDescent_ = static_cast<float>(descent);
    unitsLineGap_ = static_cast<float>(lineGap);
    // The scale for a one-pixel em is 1 / unitsPerEm, so its inverse gives the design units: a
    // scale of 1/2048 yields 2048.
    unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
    // AtlasTexture() reads the front page, so a font must have one from the start.
    AddPage();
    // Linked last: if the constructor throws earlier, the destructor does not run and the list
    // would keep a dangling pointer.
    nextFont_ = g_firstFont;
    if (g_firstFont) g_firstFont->previousFont_ = this;
    g_firstFont = this;
}

Font::~Font()
{
    // Without a predecessor this font is the head of the list, so the head moves on instead.
    if (previousFont_)
        previousFont_->nextFont_ = nextFont_;
    else
        g_firstFont = nextFont_;
    if (nextFont_) nextFont_->previousFont_ = previousFont_;
}

void Font::RegisterLoader(Resources& store)
{
    store.RegisterLoader<Font>(".ttf", [](Resources& s, const std::string& path, const std::string& extension) {
        auto font = std::make_unique<Font>(path, s.ReadBytes(path, extension));
        // "Name-Bold" beside "Name" is its bold face.
        if (!path.ends_with("-Bold")) font->SetBold(s.TryLoad<Font>(path + "-Bold"));
        return font;
    });
}

std::unique_ptr<Font> Font::LoadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Font file '" + path.string() + "' cannot be read");
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return std::make_unique<Font>(path.string(), std::move(bytes));
    } catch (const std::runtime_error&) {
        // Replaces the constructor's message with one that says a file was being read.
        throw std::runtime_error("Font file '" + path.string() + "' is not TrueType data");
    }
}

Font& Font::Default()
{
    auto& d = Defaults();
    // A chosen font leaves `loaded` untouched, so SetDefault(nullptr) returns to the font loaded
    // before, if there is one.
    if (d.chosen) return *d.chosen;
    if (!d.loaded) {
        std::unique_ptr<Font> regular;
        // An explicitly set folder bypasses the store even when the store has the font.
        if (d.folder.empty() && Resources::IsOpen() && Resources::Instance().Exists("Fonts/DejaVuSans", ".ttf")) {
            const Resources& store = Resources::Instance();
            regular = std::make_unique<Font>("Fonts/DejaVuSans", store.ReadBytes("Fonts/DejaVuSans", ".ttf"));
            regular->ownedBold_ =
                std::make_unique<Font>("Fonts/DejaVuSans-Bold", store.ReadBytes("Fonts/DejaVuSans-Bold", ".ttf"));
        } else {
            const std::filesystem::path folder = FontFolder();
            regular = LoadFile(folder / "DejaVuSans.ttf");
            regular->ownedBold_ = LoadFile(folder / "DejaVuSans-Bold.ttf");
        }
        regular->bold_ = regular->ownedBold_.get();
        // Stored only once both faces are ready; if either fails to load, the next call starts
        // over.
        d.loaded = std::move(regular);
    }
    return *d.loaded;
}

void Font::SetDefault(Font* font) { Defaults().chosen = font; }

// Read when Default() first loads its font; a later change does not replace a font already loaded.
void Font::SetFontFolder(std::filesystem::path folder) { Defaults().folder = std::move(folder); }

// Design units scaled by size over em: an ascent of 1900 in a 2048-unit em at size 32 gives
// 29.6875.
float Font::Ascent(float size) const { return unitsAscent_ * size / unitsPerEm_; }
float Font::Descent(float size) const { return unitsDescent_ * size / unitsPerEm_; }
// The descent is negative, so subtracting it adds its depth to the line.
float Font::LineHeight(float size) const { return (unitsAscent_ - unitsDescent_ + unitsLineGap_) * size / unitsPerEm_; }

int Font::GlyphIndex(char32_t codepoint)
{
    if (const auto it = glyphIndices_.find(codepoint); it != glyphIndices_.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    // Index 0 is remembered too, so a code point the face lacks is searched for once.
    glyphIndices_.emplace(codepoint, index);
    return index;
}

float Font::Advance(int glyph, float size) const
{
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * size / unitsPerEm_;
}

float Font::Kerning(int left, int right, float size) const
{
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * size / unitsPerEm_;
}

void Font::AddPage()
{
    Page page;
    page.texture = std::make_unique<Texture>("Font " + name_ + " " + std::to_string(pages_.size()), kAtlasSize, kAtlasSize,
                                             std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0),
                                             TextureFormat::Alpha8);
    page.texture->SetWrap(TextureWrap::Clamp);
    page.texture->SetFilter(TextureFilter::Bilinear);
    // Growing pages_ moves the Page objects, but the textures are held by pointer, so the
    // addresses stored in glyphs stay good.
    pages_.push_back(std::move(page));
}

void Font::ClearAtlas()
{
    // Pages stay alive: this frame's draw lists still point at them.
    for (Page& page : pages_) {
        page.texture->Fill(0);
        // With no shelves left, Pack starts again at the bottom of the page. The cached glyphs
        // must go as well, since their uv rectangles would now show other glyphs.
        page.shelves.clear();
    }
    glyphs_.clear();
    ++generation_;
}

// Places a glyph on horizontal shelves stacked upwards, each filled from left to right. A shelf's
// height is fixed by its first glyph. On failure it returns false and leaves x and y untouched.
bool Font::Pack(Page& page, int width, int height, int& x, int& y)
{
    const int w = width + kPadding, h = height + kPadding;
    if (w > kAtlasSize || h > kAtlasSize) return false;
    for (Shelf& s : page.shelves) {
        // Shelves only take glyphs that nearly fill their height, to waste little.
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= kAtlasSize) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if (top + h > kAtlasSize) return false;
    page.shelves.push_back({top, h, w});
    x = 0;
    y = top;
    return true;
}

Font::Glyph Font::RasterGlyph(int glyph, int pixelSize)
{
    pixelSize = std::max(pixelSize, 1);
    // Size in the high half, glyph index in the low half, so each size has its own entry. Clamping
    // first lets sizes 0 and 1 share one.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint32_t>(glyph);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    Glyph result;
    // A glyph without pixels, such as a space, skips packing and is cached with a null texture.
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (w + kPadding > kAtlasSize || h + kPadding > kAtlasSize) {
            glyphs_.emplace(key, result); // larger than a whole page: drawn as nothing
            return result;
        }
        Page* page = nullptr;
        for (Page& p : pages_)
            if (Pack(p, w, h, ax, ay)) {
                page = &p;
                break;
            }
        if (!page) {
            if (pages_.size() == static_cast<std::size_t>(kMaxPages)) {
                full_ = true; // not remembered: after the clear at the end of the frame it gets its place
                return result;
            }
            AddPage();
            page = &pages_.back();
            // Cannot fail: the page is empty and the size was checked against a whole page above.
            Pack(*page, w, h, ax, ay);
        }
        scratch_.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&face_->info, scratch_.data(), w, h, w, scale, scale, glyph);
        // The bitmap comes top row first; the atlas is stored bottom row first.
        flipped_.resize(scratch_.size());
        for (int row = 0; row < h; ++row)
            std::copy_n(scratch_.data() + static_cast<std::size_t>(row) * w, w,
                        flipped_.data() + static_cast<std::size_t>(h - 1 - row) * w);
        page->texture->UpdateRegion(ax, ay, w, h, flipped_);
        // stb's box has y pointing down, so its lower edge y1 becomes the bottom with the sign
        // turned: a box from -20 to 5 gives offset -5 and height 25.
        result.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        result.size = {static_cast<float>(w), static_cast<float>(h)};
        const float inv = 1.0f / kAtlasSize;
        // The padding stays outside the uv: 20 texels at x 512 span 0.5 to 0.51953125.
        result.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
        result.texture = page->texture.get();
    }
    glyphs_.emplace(key, result);
    return result;
}

void Font::FlushAtlas()
{
    // An atlas that had room for everything is kept, so its glyphs carry over to the next frame
    // without being rasterised again.
    if (!full_) return;
    full_ = false;
    ClearAtlas();
}

void Font::FlushAll()
{
    // Bold faces are in the list too, since every constructed font links itself.
    for (Font* font = g_firstFont; font; font = font->nextFont_) font->FlushAtlas();
}

} // namespace Engine
