#pragma once
#include "engine/serialize/EnumTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };
/// Whether long lines wrap at the rectangle's width.
enum class HorizontalOverflow { Wrap, Overflow };

inline const EnumTable& EnumTableOf(TextAnchor)
{
    static const EnumTable table{{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}};
    return table;
}
inline const EnumTable& EnumTableOf(FontStyle)
{
    static const EnumTable table{{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}};
    return table;
}
inline const EnumTable& EnumTableOf(HorizontalOverflow)
{
    static const EnumTable table{{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}};
    return table;
}

/// A UTF-8 label drawn with a TrueType font (the build's DejaVu Sans unless one is set).
/// Font size is the em size in canvas units. With rich text, <b> uses the font's bold face,
/// <color=…> colours a run (its alpha multiplied by the label's), <i> and <size=…> are stripped.
/// Layout is cached and redone only when the text, its settings or its rectangle change.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text)
    {
        if (text_ == text) return;
        text_ = text;
        SetVerticesDirty();
    }

    /// nullptr: the default font.
    Font* GetFont() const { return font_; }
    void SetFont(Font* font)
    {
        font_ = font;
        SetVerticesDirty();
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size)
    {
        fontSize_ = size;
        SetVerticesDirty();
    }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style)
    {
        fontStyle_ = style;
        SetVerticesDirty();
    }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment)
    {
        alignment_ = alignment;
        SetVerticesDirty();
    }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing)
    {
        lineSpacing_ = spacing;
        SetVerticesDirty();
    }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich)
    {
        richText_ = rich;
        SetVerticesDirty();
    }
    HorizontalOverflow GetHorizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow)
    {
        overflow_ = overflow;
        SetVerticesDirty();
    }

    /// Width of the widest line without wrapping, in canvas units.
    float PreferredWidth();
    /// Height of the lines when wrapped at the current rectangle's width.
    float PreferredHeight();

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    bool MayGoStale() const override { return true; }
    /// True when the font's atlas was reset since the glyphs were placed.
    bool IsStale() const override;
    void Fields(FieldVisitor& visitor) override;

private:
    Font* ResolveFont();
    TextSettings Settings(Font& font) const;
    void Reparse();

    std::string text_;
    Font* font_ = nullptr;
    std::int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    HorizontalOverflow overflow_ = HorizontalOverflow::Wrap;

    // What the cached items and quads were made from.
    struct Key {
        std::string text;
        bool rich = true;
        bool bold = false;
        Font* font = nullptr;
        float size = 0;
        float lineSpacing = 0;
        TextAnchor alignment{};
        bool wrap = true;
        UiRect rect;
        int pixelSize = 0;
        unsigned generation = 0, boldGeneration = 0;
    };
    Key parsed_, built_;
    bool parsedValid_ = false, builtValid_ = false;
    std::vector<TextItem> items_;
    std::vector<TextQuad> quads_;
    TextLayout layout_;
};

} // namespace Engine
