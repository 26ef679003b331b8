// Interface components configured from an object template read through the resource store.
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The indentation is YAML structure, so it must survive any reformatting. Font paths are written
// without extension, like the paths given to Load in the tests. In the colour the last two digits
// are alpha: 80 in hex is 128, so about 0.502.
constexpr const char* kHud = R"(name: Hud
layer: UI
components:
  - type: RectTransform
  - type: Canvas
    referenceResolution: [1080, 1920]
    matchWidthOrHeight: 0.5
    sortingOrder: 2
children:
  - name: Fade
    components:
      - type: RectTransform
        anchorMin: [0, 0]
        anchorMax: [1, 1]
        pivot: [0, 1]
        sizeDelta: [0, 0]
      - type: CanvasGroup
        alpha: 0.5
        blocksRaycasts: false
        interactable: false
      - type: Image
        color: "#FF000080"
        imageType: Filled
        fillMethod: Radial360
        fillOrigin: 2
        fillAmount: 0.25
        fillClockwise: false
        raycastTarget: false
  - name: Label
    components:
      - type: RectTransform
        anchoredPosition: [10, 20]
        sizeDelta: [300, 80]
      - type: Text
        text: "<b>Level</b> 3"
        font: Fonts/DejaVuSans
        fontSize: 48
        fontStyle: Bold
        alignment: MiddleCenter
        horizontalOverflow: Overflow
        lineSpacing: 1.5
        richText: false
)";

// Writes a small asset folder to disk so that templates and fonts pass through the real store and
// loaders. Members are destroyed in reverse order, so the scene and its components go before the
// store they got their fonts from, and the store goes before types.
class InterfaceTemplate : public testing::Test {
protected:
    InterfaceTemplate()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A leftover folder from an earlier process with the same id is removed first,
        // since copy_file fails when its target exists.
        root = std::filesystem::temp_directory_path() / ("es-ui-template-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Prefabs");
        std::filesystem::create_directories(root / "Fonts");
        // The temporary stream closes at the end of the statement, so the template is completely
        // on disk before the store reads it.
        std::ofstream(root / "Prefabs/hud.prefab") << kHud;
        // ES_ASSET_DIR has to be set in the environment, because a path cannot be built from a
        // null pointer.
        const std::filesystem::path fonts = std::filesystem::path(std::getenv("ES_ASSET_DIR")) / "Fonts";
        // The bold file is needed as well: the regular font's Bold() leads to it through the same
        // store.
        for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            std::filesystem::copy_file(fonts / f, root / "Fonts" / f);
        // The component types are registered before a template is read, and the loaders after the
        // store exists, as they are added to it.
        Engine::RegisterUiTypes(types);
        store = std::make_unique<Engine::Resources>(root, types);
        Engine::RegisterUiLoaders(*store);
    }
    // GoogleTest makes a new fixture for each test, so the next test writes its folder afresh.
    ~InterfaceTemplate() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    Engine::TypeRegistry types;
    std::unique_ptr<Engine::Resources> store;
    Engine::Scene scene;
};

// Follows each value from the YAML through Instantiate to the getter of the finished component,
// including the enums given by name and the font given by path.
TEST_F(InterfaceTemplate, FieldsComeFromTheTemplate)
{
    Engine::SceneObject& hud = Engine::Instantiate(*store->Load<Engine::Prefab>("Prefabs/hud"), scene);
    auto* canvas = hud.GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 0.5f);
    EXPECT_EQ(canvas->SortingOrder(), 2);

    Engine::SceneObject* fade = hud.FindChild("Fade");
    ASSERT_NE(fade, nullptr);
    const auto* rect = fade->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0, 1));
    const auto* group = fade->GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());
    const auto* image = fade->GetComponent<Engine::Image>();
    EXPECT_EQ(image->Type(), Engine::ImageType::Filled);
    EXPECT_EQ(image->GetFillMethod(), Engine::FillMethod::Radial360);
    EXPECT_EQ(image->FillOrigin(), 2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_FALSE(image->RaycastTarget());
    // The hex digits 80 are 128 of 255, which is slightly more than one half, so comparing with
    // 0.5 would miss by about 0.002.
    EXPECT_NEAR(image->Color().a, 128.0f / 255.0f, 1e-6f);

    const auto* text = hud.FindChild("Label")->GetComponent<Engine::Text>();
    // The text keeps its tags as written; whether they act as markup is decided by RichText, which
    // the template turns off.
    EXPECT_EQ(text->GetText(), "<b>Level</b> 3");
    EXPECT_EQ(text->FontSize(), 48);
    EXPECT_EQ(text->GetFontStyle(), Engine::FontStyle::Bold);
    EXPECT_EQ(text->Alignment(), Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->GetHorizontalOverflow(), Engine::HorizontalOverflow::Overflow);
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.5f);
    EXPECT_FALSE(text->RichText());
    ASSERT_NE(text->GetFont(), nullptr);
    // Pointers are compared on purpose: loading the same path again must give the very font the
    // component holds, not a second copy with its own atlas.
    EXPECT_EQ(text->GetFont(), store->Load<Engine::Font>("Fonts/DejaVuSans"));
    EXPECT_EQ(&text->GetFont()->Bold(), store->Load<Engine::Font>("Fonts/DejaVuSans-Bold"));
}

// Goes one step beyond the getters and checks that the loaded values also shape the draw list.
TEST_F(InterfaceTemplate, ACloneDrawsLikeItsTemplate)
{
    Engine::SceneObject& hud = Engine::Instantiate(*store->Load<Engine::Prefab>("Prefabs/hud"), scene);
    auto* canvas = hud.GetComponent<Engine::Canvas>();
    // The screen equals the template's reference resolution, so one canvas unit is one pixel.
    canvas->SetScreenSize({1080, 1920});
    canvas->BuildDrawList();
    const auto& list = canvas->DrawList();
    // A quarter radial fill (two triangles, the top-left quadrant counter-clockwise from the top),
    // then the label's 13 glyphs ("<b>Level</b> 3" is plain text here, all in the bold face).
    ASSERT_EQ(list.commands.size(), 2u);
    // A triangle takes up four vertices just like a quad, so the two triangles make 8.
    EXPECT_EQ(list.commands[0].vertexCount, 2u * 4u);
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f * 128.0f / 255.0f, 1e-6f); // the image's alpha times the group's
    EXPECT_EQ(list.commands[1].texture, &store->Load<Engine::Font>("Fonts/DejaVuSans-Bold")->AtlasTexture());
    // The tags count 3 and 4 characters, "Level" 5 and the digit 1, which makes 13; the space
    // draws nothing.
    EXPECT_EQ(list.commands[1].vertexCount, 13u * 4u);
}

} // namespace
