/*
 * Checks how Text turns strings into glyph quads and how Font keeps the glyph bitmaps in its atlas
 * pages. The Label fixture holds one text on a canvas; its Draw rebuilds the list and hands it to
 * a Probe, whose quads, bounds and textures are compared. The default font is reached through a
 * static call, so atlas state is compared with a reading taken earlier in the same test. Drawing
 * puts missing glyphs into the atlas, and FlushAll follows before versions or texels are checked.
 * When the pages are full the atlas is cleared, which shows as a change of Generation.
 */
#include "UiDrawListProbe.h"
#include "UiTestScene.h"

#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>

using Engine::Font;
using Engine::Text;
using Engine::TextAnchor;
using UiTest::At;
using UiTest::UiScene;

namespace {

// A label of 400 x 100 canvas units at (100, 100) on a 1080 x 1920 screen (one unit per pixel).
class Label : public testing::Test {
protected:
    // The size of 40 is what the tests' line heights and slack values are based on, so changing it
    // here means changing them too.
    Label()
    {
        text = &ui.Element("label", At({100, 100}, {400, 100})).AddComponent<Text>();
        text->SetFontSize(40);
    }
    // Builds the list anew with the text's current settings, so a test calls it again after each
    // change it wants to see.
    UiTest::Probe Draw()
    {
        ui.canvas->BuildDrawList();
        return UiTest::Probe(ui.canvas->DrawList());
    }
    UiScene ui;
    Text* text = nullptr;
};

TEST_F(Label, TheDefaultFontLoadsFromTheBuildsAssets)
{
    // The bold face has to be a font of its own, because the bold tests tell the faces apart by
    // their atlas textures. Descent is negative as it lies below the baseline, and glyph index 0
    // stands for a character the face lacks.
    Font& font = Font::Default();
    EXPECT_NE(&font.Bold(), &font);
    EXPECT_GT(font.Ascent(40), 0.0f);
    EXPECT_LT(font.Descent(40), 0.0f);
    EXPECT_GT(font.LineHeight(40), font.Ascent(40));
    EXPECT_NE(font.GlyphIndex(U'A'), 0);
    EXPECT_EQ(font.GlyphIndex(0x10FFFD), 0); // a private-use code point the face lacks
}

TEST_F(Label, GlyphQuadsForEachVisibleCharacter)
{
    text->SetText("Hi there");
    const UiTest::Probe probe = Draw();
    ASSERT_EQ(probe.QuadCount(), 7u); // the space draws nothing
    for (std::size_t i = 0; i < probe.QuadCount(); ++i) {
        EXPECT_EQ(probe.QuadAt(i).texture, &Font::Default().AtlasTexture());
    }
    // Left to right along one baseline.
    for (std::size_t i = 1; i < probe.QuadCount(); ++i) EXPECT_GT(probe.QuadAt(i).min.x, probe.QuadAt(i - 1).min.x);
}

struct AlignRow {
    const char* name;
    TextAnchor anchor;
};
void PrintTo(const AlignRow& row, std::ostream* os) { *os << row.name; }

// Label is already a testing::Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class LabelAlignment : public Label, public testing::WithParamInterface<AlignRow> {};

TEST_P(LabelAlignment, GlyphsStayInsideTheRectangleAtTheirAnchor)
{
    text->SetText("Hello");
    text->SetAlignment(GetParam().anchor);
    const UiTest::Probe probe = Draw();
    ASSERT_EQ(probe.QuadCount(), 5u);
    glm::vec2 min, max;
    ASSERT_TRUE(probe.Bounds(min, max));
    EXPECT_GE(min.x, 100.0f);
    EXPECT_GE(min.y, 100.0f);
    EXPECT_LE(max.x, 500.0f);
    EXPECT_LE(max.y, 200.0f);
    // Relies on the enum running row by row from the upper left: MiddleRight is 5, so row 5 / 3 =
    // 1 and column 5 % 3 = 2.
    const int row = static_cast<int>(GetParam().anchor) / 3, column = static_cast<int>(GetParam().anchor) % 3;
    // The ink does not fill its line box: there is a little space beside the letters and more
    // above and below them. The vertical slack is therefore larger, 40 * 0.35 = 14 pixels.
    const float slackX = 6.0f, slackY = 40.0f * 0.35f;
    if (column == 0) {
        EXPECT_LT(min.x - 100.0f, slackX);
    } else if (column == 1) {
        EXPECT_NEAR((min.x + max.x) * 0.5f, 300.0f, slackX);
    } else {
        EXPECT_LT(500.0f - max.x, slackX);
    }
    // y grows upwards, so the upper row is measured from the top edge at 200 and the lower row
    // from 100.
    if (row == 0) {
        EXPECT_LT(200.0f - max.y, slackY);
    } else if (row == 1) {
        EXPECT_NEAR((min.y + max.y) * 0.5f, 150.0f, slackY);
    } else {
        EXPECT_LT(min.y - 100.0f, slackY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelAlignment,
    testing::Values(AlignRow{"UpperLeft", TextAnchor::UpperLeft}, AlignRow{"UpperCenter", TextAnchor::UpperCenter},
                    AlignRow{"UpperRight", TextAnchor::UpperRight}, AlignRow{"MiddleLeft", TextAnchor::MiddleLeft},
                    AlignRow{"MiddleCenter", TextAnchor::MiddleCenter}, AlignRow{"MiddleRight", TextAnchor::MiddleRight},
                    AlignRow{"LowerLeft", TextAnchor::LowerLeft}, AlignRow{"LowerCenter", TextAnchor::LowerCenter},
                    AlignRow{"LowerRight", TextAnchor::LowerRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Label, PreferredWidthGrowsWithTheText)
{
    text->SetText("");
    // Exactly zero, so an empty text also gives the loop below a starting value that the first
    // digit must exceed.
    EXPECT_EQ(text->PreferredWidth(), 0.0f);
    float previous = 0.0f;
    for (const char* s : {"1", "12", "123", "1234 5678", "1234 5678 and a long tail beyond the rectangle"}) {
        text->SetText(s);
        const float width = text->PreferredWidth();
        EXPECT_GT(width, previous) << s;
        previous = width;
    }
    // It ignores the rectangle's width: the last text is wider than 400 yet measured whole.
    EXPECT_GT(previous, 400.0f);
    // Twice the size, twice the width.
    text->SetText("Level 12");
    const float small = text->PreferredWidth();
    text->SetFontSize(80);
    // The widths need not double exactly, so one percent of the smaller width is allowed.
    EXPECT_NEAR(text->PreferredWidth(), 2.0f * small, 0.01f * small);
    // The widest line counts.
    text->SetText("ab\nabcdef\nabc");
    // The longest line stands in the middle, so measuring just the first or the last line would
    // fail the comparison.
    const float multi = text->PreferredWidth();
    text->SetText("abcdef");
    EXPECT_FLOAT_EQ(multi, text->PreferredWidth());
}

// The rectangle is narrowed to x 100 to 300. The words have 3 + 3 + 5 + 4 + 4 + 3 = 22 letters,
// and the count shows that wrapping neither loses a letter nor draws a space.
TEST_F(Label, LongTextWrapsAtWordsInsideTheWidth)
{
    text->SetText("one two three four five six");
    text->GetRectTransform()->SetSizeDelta({200, 100});
    const UiTest::Probe wrapped = Draw();
    glm::vec2 min, max;
    ASSERT_TRUE(wrapped.Bounds(min, max));
    EXPECT_GE(min.x, 100.0f);
    EXPECT_LE(max.x, 300.0f);
    EXPECT_GT(max.y - min.y, 2.0f * 40.0f); // at least three lines
    EXPECT_EQ(wrapped.QuadCount(), 22u);
    // Unlike the preferred width, the preferred height depends on the rectangle's width, because
    // it counts the wrapped lines.
    EXPECT_GT(text->PreferredHeight(), 2.0f * Font::Default().LineHeight(40));

    // With overflow the same text must stay on one line: it passes the right edge at 300, and its
    // height stays below 40 * 1.3 = 52 pixels.
    text->SetHorizontalOverflow(Engine::HorizontalOverflow::Overflow);
    const UiTest::Probe single = Draw();
    ASSERT_TRUE(single.Bounds(min, max));
    EXPECT_GT(max.x, 300.0f);
    EXPECT_LT(max.y - min.y, 40.0f * 1.3f);
}

TEST_F(Label, ExplicitNewlinesStartLines)
{
    // The same letter on both lines has the same offset from its baseline, so the distance between
    // the quads is the line height itself. The first line has the larger y.
    text->SetText("H\nH");
    const UiTest::Probe probe = Draw();
    ASSERT_EQ(probe.QuadCount(), 2u);
    const float lineHeight = Font::Default().LineHeight(40);
    EXPECT_NEAR(probe.QuadAt(0).min.y - probe.QuadAt(1).min.y, lineHeight, 1.0f);
    EXPECT_NEAR(probe.QuadAt(0).min.x, probe.QuadAt(1).min.x, 2.0f);
}

TEST_F(Label, BoldTagsUseTheBoldFaceAndAreNotDrawn)
{
    text->SetText("<b>AB</b>CD");
    UiTest::Probe probe = Draw();
    ASSERT_EQ(probe.QuadCount(), 4u);
    const Engine::Texture* bold = &Font::Default().Bold().AtlasTexture();
    const Engine::Texture* regular = &Font::Default().AtlasTexture();
    EXPECT_EQ(probe.QuadAt(0).texture, bold);
    EXPECT_EQ(probe.QuadAt(1).texture, bold);
    EXPECT_EQ(probe.QuadAt(2).texture, regular);
    EXPECT_EQ(probe.QuadAt(3).texture, regular);

    text->SetRichText(false);
    probe = Draw();
    // "<b>" adds 3 glyphs and "</b>" 4 to the four letters, which makes 11.
    EXPECT_EQ(probe.QuadCount(), 11u); // the tags are plain characters now

    // Markup is on again but the text has no tags, so the bold face can come only from the font
    // style.
    text->SetRichText(true);
    text->SetFontStyle(Engine::FontStyle::Bold);
    text->SetText("CD");
    probe = Draw();
    EXPECT_EQ(probe.QuadAt(0).texture, bold);
}

// A tag replaces red, green and blue but takes its alpha from the label, hence 0.5 in every run. G
// stands after a closing tag and must be back in the label's white.
TEST_F(Label, ColourTagsColourTheirRunWithTheLabelsAlpha)
{
    text->SetColor({1, 1, 1, 0.5f});
    text->SetText("<color=#FF0000>R</color>G<color=blue>B</color><color=bogus>X");
    const UiTest::Probe probe = Draw();
    // The unknown colour leaves its tag as text: "<color=bogus>X" draws 14 glyphs.
    ASSERT_EQ(probe.QuadCount(), 3u + 14u);
    EXPECT_EQ(probe.QuadAt(0).color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(probe.QuadAt(1).color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(probe.QuadAt(2).color, glm::vec4(0, 0, 1, 0.5f));
}

TEST_F(Label, Utf8IsDecodedAndBrokenBytesShowAReplacement)
{
    text->SetText("\xC3\x9Cn\xC3\xAF"); // "Ünï"
    EXPECT_EQ(Draw().QuadCount(), 3u);
    // The literal is split because b is a hex digit: written in one piece, \xFFb would be read as
    // a single escape. The four quads are a, one replacement for the stray byte, b, and one
    // replacement for the two bytes of the cut-off sequence.
    text->SetText("a\xFF"
                  "b\xE2\x82"); // a stray byte and a cut-off sequence
    EXPECT_EQ(Draw().QuadCount(), 4u);
    text->SetText("\xE2\x82\xAC"); // the euro sign, three bytes
    EXPECT_EQ(Draw().QuadCount(), 1u);
}

TEST_F(Label, GlyphsAreRasterisedAtTheCanvasScaleIntoTheAtlas)
{
    text->SetText("W");
    const auto& atlas = Font::Default().AtlasTexture();
    // Taken before the draw, since the atlas may already hold glyphs from elsewhere and its
    // version has no fixed starting point to compare with.
    const unsigned before = atlas.Version();
    UiTest::Probe probe = Draw();
    Font::FlushAll();
    EXPECT_GT(atlas.Version(), before);
    // The atlas holds the glyph's coverage where its quad samples it.
    const UiTest::Quad q = probe.QuadAt(0);
    // Texture coordinates times the page size give texels. The middle of a W may fall between its
    // strokes, so the strongest coverage in the 5 x 5 texels around it is taken.
    const glm::vec2 middle = (q.uvMin + q.uvMax) * 0.5f * glm::vec2(atlas.Width(), atlas.Height());
    float coverage = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            coverage =
                std::max(coverage, atlas.GetPixel(static_cast<int>(middle.x) + dx, static_cast<int>(middle.y) + dy).a);
    EXPECT_GT(coverage, 0.5f);
    // Glyph bitmaps are made for the drawable: at half the screen the quads shrink to half in pixels.
    const float fullWidth = q.max.x - q.min.x;
    ui.canvas->SetScreenSize({540, 960});
    probe = Draw();
    // Glyph boxes are made of whole pixels, so the halved width can be off by about a pixel.
    EXPECT_NEAR(probe.QuadAt(0).max.x - probe.QuadAt(0).min.x, fullWidth * 0.5f, 1.5f);
}

TEST_F(Label, LayoutFollowsTheRectangle)
{
    text->SetText("Go");
    text->SetAlignment(TextAnchor::MiddleCenter);
    glm::vec2 min, max;
    ASSERT_TRUE(Draw().Bounds(min, max));
    const float before = (min.x + max.x) * 0.5f;
    // Moves the label from x = 100 to 300 without changing its size, so the glyphs must shift by
    // 200 exactly as they are.
    text->GetRectTransform()->SetAnchoredPosition({300, 100});
    ASSERT_TRUE(Draw().Bounds(min, max));
    EXPECT_NEAR((min.x + max.x) * 0.5f - before, 200.0f, 1e-3f);
}

// The message must contain the path, so that a failed load can be traced to its file. FAIL is
// reached only if nothing was thrown. The second check goes round the file and gives the
// constructor four bytes that are no font.
TEST(FontFile, UnreadableOrInvalidFilesNameThePath)
{
    try {
        Font::LoadFile("/nonexistent/Missing.ttf");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Missing.ttf"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Font("junk", std::vector<std::uint8_t>{1, 2, 3, 4}), std::runtime_error);
}

} // namespace

// Without the comparison of texels a quad that names the wrong page would go unnoticed, because
// its coordinates would still look valid.
TEST_F(Label, MoreGlyphsThanOnePageHoldsSpillIntoAnotherPageAndEachQuadSamplesItsOwnGlyph)
{
    // Forty distinct letters at 300 pixels per em: about twenty fit a 1024 x 1024 page.
    std::string letters;
    // A to Z and a to n make 26 + 14 = 40 different letters, none with a space, so quad i belongs
    // to letters[i].
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'n'; ++c) letters += c;
    text->SetText(letters);
    text->SetFontSize(300);
    text->SetHorizontalOverflow(Engine::HorizontalOverflow::Overflow);
    Font& font = Font::Default();
    const unsigned generation = font.Generation();
    const UiTest::Probe probe = Draw();
    Font::FlushAll();
    ASSERT_EQ(probe.QuadCount(), letters.size());
    EXPECT_EQ(font.Generation(), generation) << "the atlas was not cleared in the middle of the layout";
    EXPECT_GE(font.PageCount(), 2u);

    // Each glyph's texels, where its quad samples them, are exactly what a fresh atlas holds for that glyph.
    const char* assets = std::getenv("ES_ASSET_DIR");
    ASSERT_NE(assets, nullptr);
    std::set<const Engine::Texture*> pages;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(std::string("glyph ") + letters[i]);
        const UiTest::Quad q = probe.QuadAt(i);
        ASSERT_NE(q.texture, nullptr);
        pages.insert(q.texture);
        // A new font for each letter starts with an empty atlas, so the expected bitmap cannot be
        // touched by neighbours or by an earlier page change.
        auto fresh = Font::LoadFile(std::filesystem::path(assets) / "Fonts" / "DejaVuSans.ttf");
        const Font::Glyph expected = fresh->RasterGlyph(fresh->GlyphIndex(static_cast<char32_t>(letters[i])), 300);
        // Multiplying by the page size gives whole texels up to float error. Rounding matters
        // here, as plain truncation could land one texel too low.
        const glm::ivec2 at(glm::round(q.uvMin * float(Font::kAtlasSize)));
        const glm::ivec2 size(glm::round((q.uvMax - q.uvMin) * float(Font::kAtlasSize)));
        const glm::ivec2 from(glm::round(glm::vec2(expected.uv) * float(Font::kAtlasSize)));
        // The loops walk both bitmaps with this one size, so a mismatch has to stop the test
        // before they run.
        ASSERT_EQ(size, glm::ivec2(expected.size));
        int differing = 0, inked = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const float a = q.texture->GetPixel(at.x + x, at.y + y).a;
                // The comparison is exact, as both bitmaps come from the same font file at the
                // same size; each differing texel adds one.
                differing += a != expected.texture->GetPixel(from.x + x, from.y + y).a;
                inked += a > 0.5f;
            }
        EXPECT_EQ(differing, 0);
        // Two blank areas would also match each other, so some ink has to be present.
        EXPECT_GT(inked, 0);
    }
    // The pages counted here are those the quads really use, which PageCount alone does not show.
    EXPECT_GE(pages.size(), 2u);
}

TEST_F(Label, AnAtlasWithNoRoomLeftIsClearedAfterTheLayoutAndTheTextRebuildsNextTime)
{
    // Big glyphs at many sizes until every page is full.
    Font& font = Font::Default();
    const unsigned generation = font.Generation();
    text->SetHorizontalOverflow(Engine::HorizontalOverflow::Overflow);
    text->SetText("WMQ");
    int size = 400;
    // Each size needs bitmaps of its own, so every round takes new room. The limit of 2000 ends
    // the loop if the atlas is never cleared, and the assertion after it then reports that.
    while (font.Generation() == generation && size < 2000) {
        text->SetFontSize(size++);
        Draw();
        Font::FlushAll();
    }
    ASSERT_NE(font.Generation(), generation) << "the pages never filled";
    // Clearing happens only once the highest number of pages is in use, and the pages themselves
    // are kept.
    EXPECT_EQ(font.PageCount(), static_cast<std::size_t>(Font::kMaxPages));
    // The text's last quads point at glyphs that are gone, so it must ask for a rebuild by itself,
    // without a setter being called.
    EXPECT_TRUE(text->IsStale());
    EXPECT_TRUE(ui.canvas->IsDirty()) << "the canvas notices its text went stale";
    const UiTest::Probe probe = Draw();
    EXPECT_EQ(probe.QuadCount(), 3u) << "after the clear every glyph finds room again";
    EXPECT_FALSE(text->IsStale());
}

namespace {

// Whether every glyph quad of the list samples some ink from its atlas page (a wiped page has none).
bool EveryGlyphHasInk(const Engine::UiDrawList& list)
{
    const UiTest::Probe probe(list);
    for (std::size_t i = 0; i < probe.QuadCount(); ++i) {
        const UiTest::Quad q = probe.QuadAt(i);
        // Quads without a texture are plain coloured areas and sample no atlas page.
        if (!q.texture) continue;
        const glm::ivec2 from(q.uvMin * float(q.texture->Width())), to(q.uvMax * float(q.texture->Height()));
        bool inked = false;
        // Both loops stop at the first inked texel, as one is enough to show that the page was not
        // wiped here.
        for (int y = from.y; y < to.y && !inked; ++y)
            for (int x = from.x; x < to.x && !inked; ++x) inked = q.texture->GetPixel(x, y).a > 0.5f;
        if (!inked) return false;
    }
    // A list without quads also ends here, so a caller has to check separately that something was
    // drawn.
    return true;
}

} // namespace

// Frame after frame the interface shows big new glyphs until the atlas runs out of room: the list each frame draws
// always points at glyphs that are there, including the frame the atlas is cleared in.
TEST(AtlasOverflow, NoFrameDrawsGlyphsFromAWipedAtlas)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    Engine::InstallUi(runtime);
    // The canvas is built by hand in a running runtime, because here Step has to do the drawing
    // and flushing in its own order and not the test.
    auto& root = runtime.GetScene().CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    auto& labelObject = runtime.GetScene().CreateObject("Label", &root);
    labelObject.AddComponent<Engine::RectTransform>().SetSizeDelta({1000.0f, 1000.0f});
    Text& label = labelObject.AddComponent<Text>();
    label.SetHorizontalOverflow(Engine::HorizontalOverflow::Overflow);
    label.SetText("WMQ");
    Font& font = Font::Default();
    // The loop waits for two clears, so the frames after the first one, when the atlas fills
    // again, are checked as well.
    const unsigned generation = font.Generation();
    int frames = 0;
    // Steps of 7 from 700 to below 1400 allow at most 100 frames. Each size is new, so the three
    // letters have to be rasterised again in every frame.
    for (int size = 700; size < 1400 && font.Generation() < generation + 2; size += 7, ++frames) {
        label.SetFontSize(size);
        runtime.Step(1.0f / 60.0f);
        // Read right after the step, so the list is checked against the atlas as that frame left
        // it, including a frame in which it was cleared.
        ASSERT_TRUE(EveryGlyphHasInk(Engine::UiFrameDrawList())) << "frame " << frames << ", size " << size;
    }
    EXPECT_GE(font.Generation(), generation + 2) << "the atlas never overflowed";
    // EveryGlyphHasInk accepts an empty list, so this makes sure that the interface was really
    // drawing.
    EXPECT_FALSE(Engine::UiFrameDrawList().vertices.empty());
}
