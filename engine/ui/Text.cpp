/*
 * Turns a label's string into textured quads in cached stages: Reparse makes items from the
 * string, the layout measures them into lines, and Build places the glyphs. The keys parsed_ and
 * built_ record what each stage was made from, and Populate redoes a stage when its inputs differ.
 * PreferredWidth and PreferredHeight use the same layout object as drawing, so they invalidate the
 * built quads.
 */
#include "engine/ui/Text.h"

#include "engine/platform/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"

#include <cmath>
#include <exception>

namespace Engine {

Font* Text::ResolveFont()
{
    if (font_) return font_;
    try {
        return &Font::Default();
    } catch (const std::exception& e) {
        // The flag is shared by all labels, so a default font that fails to load is logged once
        // and not again for each text drawn.
        static bool reported = false;
        if (!reported) Log::Error("Texts draw nothing: {}", e.what());
        reported = true;
        return nullptr;
    }
}

TextSettings Text::Settings(Font& font) const
{
    TextSettings s;
    s.font = &font;
    // A size of zero or less becomes 1, because TextLayout::Build divides by it.
    s.size = static_cast<float>(fontSize_ > 0 ? fontSize_ : 1);
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = overflow_ == HorizontalOverflow::Wrap;
    return s;
}

void Text::Reparse()
{
    const bool bold = fontStyle_ == FontStyle::Bold;
    if (parsedValid_ && parsed_.text == text_ && parsed_.rich == richText_ && parsed_.bold == bold) return;
    TextLayout::Parse(text_, richText_, bold, items_);
    parsed_.text = text_;
    parsed_.rich = richText_;
    parsed_.bold = bold;
    parsedValid_ = true;
    // The check in Populate does not compare the string, so new items have to invalidate the quads
    // here.
    builtValid_ = false;
}

float Text::PreferredWidth()
{
    Font* font = ResolveFont();
    if (!font) return 0.0f;
    Reparse();
    TextSettings s = Settings(*font);
    s.wrap = false;
    builtValid_ = false; // the layout's lines now belong to this measurement
    return layout_.Measure(items_, s, 0.0f);
}

float Text::PreferredHeight()
{
    Font* font = ResolveFont();
    if (!font) return 0.0f;
    Reparse();
    const TextSettings s = Settings(*font);
    const RectTransform* rect = GetRectTransform();
    builtValid_ = false;
    // Without a RectTransform the width is 0, and a wrapping text then breaks wherever it can.
    layout_.Measure(items_, s, rect ? rect->Rect().width : 0.0f);
    return layout_.Height(s);
}

void Text::Populate(UiMeshWriter& writer, const UiRect& rect)
{
    Font* font = ResolveFont();
    if (!font) return;
    Reparse();
    const TextSettings s = Settings(*font);
    // Glyphs are rasterised at whole pixel sizes: size 14 at 1.5 pixels per unit gives 21.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(s.size * writer.PixelsPerUnit())));
    const auto stale = [&] {
        return !builtValid_ || built_.font != font || built_.size != s.size || built_.lineSpacing != s.lineSpacing ||
               built_.alignment != s.alignment || built_.wrap != s.wrap || !(built_.rect == rect) ||
               built_.pixelSize != pixelSize || built_.generation != font->Generation() ||
               built_.boldGeneration != font->Bold().Generation();
    };
    // A glyph that does not fit clears the atlas mid-layout; the second pass finds room.
    for (int pass = 0; pass < 2 && stale(); ++pass) {
        built_.font = font;
        built_.size = s.size;
        built_.lineSpacing = s.lineSpacing;
        built_.alignment = s.alignment;
        built_.wrap = s.wrap;
        built_.rect = rect;
        built_.pixelSize = pixelSize;
        // The generations are recorded before Build runs, so an atlas reset during Build makes
        // stale() true again and triggers the second pass.
        built_.generation = font->Generation();
        built_.boldGeneration = font->Bold().Generation();
        builtValid_ = true;
        layout_.Measure(items_, s, rect.width);
        layout_.Build(items_, s, rect, pixelSize, quads_);
    }
    for (const TextQuad& q : quads_) {
        // The label's colour is applied here and is not part of built_, so changing it needs no
        // new layout. A run with alpha 0.5 in a label with alpha 0.5 is drawn at 0.25.
        const glm::vec4 color = q.colored ? glm::vec4(glm::vec3(q.color), q.color.a * color_.a) : color_;
        writer.Rect(q.texture, q.rect, q.uv, color);
    }
}

bool Text::IsStale() const
{
    return builtValid_ && built_.font &&
           (built_.generation != built_.font->Generation() || built_.boldGeneration != built_.font->Bold().Generation());
}

void Text::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("fontSize", fontSize_);
    v.Field("fontStyle", fontStyle_);
    v.Field("alignment", alignment_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("richText", richText_);
    v.Field("horizontalOverflow", overflow_);
}

} // namespace Engine
