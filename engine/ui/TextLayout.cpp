/*
 * Lays out text in three steps: Parse turns UTF-8 and rich-text tags into one item per character,
 * Measure looks up glyphs, advances and kerning and splits the items into lines, and Build places
 * a quad for each visible glyph. Height and Build read the lines left by the last Measure, and
 * Build also its glyph, kerning and advance arrays, so Measure has to run first with the same
 * items and settings. Positions and widths are in canvas units; pixels matter only for the glyph
 * bitmaps.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, advancing it. A broken sequence becomes one U+FFFD and
// swallows the continuation bytes it had.
char32_t DecodeUtf8(std::string_view s, std::size_t& i)
{
    // Where char is signed, bytes from 0x80 up would be negative without this cast.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The lead byte gives the length and the top bits, and each following byte adds six more: E2
    // 82 AC goes from 2 to 0x82 to 0x20AC. A byte that cannot start a sequence leaves length at 0.
    if ((lead & 0xE0) == 0xC0)
        length = 2, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, cp = lead & 0x07;
    std::size_t k = 1;
    for (; length && k < static_cast<std::size_t>(length) && i + k < s.size() && (byte(i + k) & 0xC0) == 0x80; ++k)
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    const bool complete = length && k == static_cast<std::size_t>(length);
    // k is at least 1, so even an invalid lead byte moves the index on and the loop in Parse ends.
    i += k;
    // Overlong forms, surrogates and values past U+10FFFF are not characters either.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is looked up by sequence length: C0 80 decodes to 0, which is below 0x80 for two
    // bytes, and so becomes the replacement character.
    if (!complete || cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a name or '#' with six or eight hex digits, optionally in double quotes. On failure it
// returns false and leaves the colour untouched.
bool ParseColor(std::string_view value, glm::vec4& color)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour: #FF8000 becomes 1, 128/255, 0,
        // 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t c = 0; c < value.size() / 2; ++c) {
            const int hi = HexDigit(value[c * 2]), lo = HexDigit(value[c * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    static constexpr struct {
        std::string_view name;
        float r, g, b;
    } kNames[] = {{"white", 1, 1, 1},   {"black", 0, 0, 0},         {"red", 1, 0, 0},           {"green", 0, 0.5f, 0},
                  {"lime", 0, 1, 0},    {"blue", 0, 0, 1},          {"yellow", 1, 1, 0},        {"cyan", 0, 1, 1},
                  {"magenta", 1, 0, 1}, {"grey", 0.5f, 0.5f, 0.5f}, {"gray", 0.5f, 0.5f, 0.5f}, {"orange", 1, 0.65f, 0}};
    for (const auto& n : kNames)
        if (n.name == value) {
            color = {n.r, n.g, n.b, 1.0f};
            return true;
        }
    return false;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

} // namespace

void TextLayout::Parse(std::string_view s, bool richText, bool bold, std::vector<TextItem>& out)
{
    out.clear();
    int boldDepth = 0;
    // A short stack of colours; deeper nesting keeps the innermost known colour.
    glm::vec4 colors[8];
    int colorDepth = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            const std::size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                // An unknown tag is shown as written: control falls through to the decoder, which
                // takes the '<' as an ordinary character. A '<' without a closing '>' ends up
                // there too.
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    // Stopping at zero keeps a stray closing tag from cancelling a later opening
                    // one.
                    boldDepth = std::max(boldDepth - 1, 0);
                } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) {
                    // Italics and sizes are not drawn; the tags are dropped.
                } else if (tag.starts_with("color=")) {
                    glm::vec4 c;
                    // The depth goes on counting past the eight slots while the index stops at 7,
                    // so deep nesting cannot write outside the array.
                    if ((known = ParseColor(tag.substr(6), c))) colors[std::min(colorDepth++, 7)] = c;
                } else if (tag == "/color") {
                    colorDepth = std::max(colorDepth - 1, 0);
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = DecodeUtf8(s, i);
        // Dropping the carriage return makes a CR LF pair a single line break.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        TextItem item;
        item.codepoint = cp;
        item.bold = bold || boldDepth > 0;
        item.colored = colorDepth > 0;
        if (item.colored) item.color = colors[std::min(colorDepth, 8) - 1];
        out.push_back(item);
    }
}

float TextLayout::Measure(const std::vector<TextItem>& items, const TextSettings& settings, float maxWidth)
{
    const std::size_t n = items.size();
    glyphs_.resize(n);
    kerning_.resize(n);
    advances_.resize(n);
    lines_.clear();
    Font& regular = *settings.font;
    for (std::size_t i = 0; i < n; ++i) {
        Font& face = items[i].bold ? regular.Bold() : regular;
        glyphs_[i] = items[i].codepoint == '\n' ? 0 : face.GlyphIndex(items[i].codepoint);
        advances_[i] = items[i].codepoint == '\n' ? 0.0f : face.Advance(glyphs_[i], settings.size);
        // Glyph indices belong to one face, so a pair is kerned only if both characters use the
        // same face and no line break lies between them.
        const bool sameFace = i > 0 && items[i - 1].bold == items[i].bold && items[i - 1].codepoint != '\n';
        kerning_[i] = sameFace ? face.Kerning(glyphs_[i - 1], glyphs_[i], settings.size) : 0.0f;
    }
    // Width of a run as if it began a line: the first item's kerning is left out because nothing
    // stands to its left.
    const auto span = [&](std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t k = from; k < to; ++k) w += (k > from ? kerning_[k] : 0.0f) + advances_[k];
        return w;
    };
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float x = 0;
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = items[i].codepoint;
        if (c == '\n') {
            lines_.push_back({begin, i, x});
            begin = ++i;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float step = (i > begin ? kerning_[i] : 0.0f) + advances_[i];
        // The small tolerance keeps a line that just fits from wrapping through rounding.
        // Requiring i > begin puts at least one item on a line, so a character wider than the
        // rectangle cannot loop forever. Spaces may run past the edge.
        if (settings.wrap && x + step > maxWidth + 1e-3f && i > begin && !IsSpace(c)) {
            // With width 50 and 10 per character, "abc defg" overflows at the e. The line "abc" is
            // stored with width 30, the next begins at the d, and x restarts at 10. A space that
            // itself starts the line is not used, as the line before it would be empty.
            if (lastSpace != SIZE_MAX && lastSpace > begin) {
                // Break at the last space; it is dropped.
                lines_.push_back({begin, lastSpace, span(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                lines_.push_back({begin, i, x});
                begin = i;
            }
            // i has not moved, so the same character is tried again on the new line, after
            // whatever was carried over.
            x = span(begin, i);
            lastSpace = SIZE_MAX;
            continue;
        }
        if (IsSpace(c)) lastSpace = i;
        x += step;
        ++i;
    }
    // Added even when empty, so an empty text has one line and a text ending in a line break has
    // an empty last one.
    lines_.push_back({begin, n, x});
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::Height(const TextSettings& settings) const
{
    // No lines means Measure has not run yet. With ascent 13, descent -3, line height 17 and
    // spacing 1, three lines are 16 + 2 × 17 = 50 high.
    if (lines_.empty()) return 0.0f;
    const Font& font = *settings.font;
    return font.Ascent(settings.size) - font.Descent(settings.size) +
           static_cast<float>(lines_.size() - 1) * font.LineHeight(settings.size) * settings.lineSpacing;
}

void TextLayout::Build(const std::vector<TextItem>& items, const TextSettings& settings, const UiRect& rect, int pixelSize,
                       std::vector<TextQuad>& out)
{
    out.clear();
    Font& regular = *settings.font;
    const float ascent = regular.Ascent(settings.size);
    const float lineHeight = regular.LineHeight(settings.size) * settings.lineSpacing;
    const float blockHeight = Height(settings);
    const int anchor = static_cast<int>(settings.alignment);
    // Relies on the order of the TextAnchor values: MiddleRight is 5, which gives row 1 and column
    // 2. Reordering the enum would break this.
    const int row = anchor / 3, column = anchor % 3; // rows: upper, middle, lower; columns: left, centre, right
    // y grows upwards and top is the upper edge of the text block. For a rectangle from 0 to 100
    // and a block 40 high, middle alignment gives 70, so the block covers 30 to 70.
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = rect.y + blockHeight;
    // Raster pixels per canvas unit, so glyph bitmaps map back to canvas units.
    const float ratio = static_cast<float>(pixelSize) / settings.size;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float baseline = top - ascent - static_cast<float>(l) * lineHeight;
        float pen = rect.x;
        if (column == 1) pen += (rect.width - line.width) * 0.5f;
        if (column == 2) pen += rect.width - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Skips the first item's kerning as Measure does, so the drawn line has the width used
            // to align it.
            if (i > line.begin) pen += kerning_[i];
            const TextItem& item = items[i];
            if (!IsSpace(item.codepoint)) {
                Font& face = item.bold ? regular.Bold() : regular;
                const Font::Glyph g = face.RasterGlyph(glyphs_[i], pixelSize);
                // A glyph with an empty bitmap gets no quad, but the pen still advances past it.
                if (g.size.x > 0 && g.size.y > 0) {
                    TextQuad q;
                    q.texture = g.texture;
                    // Offsets and sizes come in raster pixels. At size 14 rasterised at 21 the
                    // ratio is 1.5, so a bitmap 12 pixels wide covers 8 units.
                    q.rect = {pen + g.offset.x / ratio, baseline + g.offset.y / ratio, g.size.x / ratio, g.size.y / ratio};
                    q.uv = g.uv;
                    q.colored = item.colored;
                    q.color = item.color;
                    out.push_back(q);
                }
            }
            // Advances were measured at the canvas size, so rounding the raster size does not
            // shift the characters.
            pen += advances_[i];
        }
    }
}

} // namespace Engine
