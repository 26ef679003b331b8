// Entity classes by their full names, configured from object templates.
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/core/TypeNames.h"
#include "game/presentation/ApplicationPanel.h"
#include "game/presentation/ApplicationPopup.h"
#include "game/presentation/Button.h"
#include "game/presentation/ButtonHandlers.h"
#include "game/presentation/Camera.h"
#include "game/presentation/Canvas.h"
#include "game/presentation/ParticlesButton.h"
#include "game/presentation/Preloader.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/Text.h"
#include "Stage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <typeindex>

#include <unistd.h>

namespace {

// Uses a registry of its own, so types that other tests put into the shared instance can't change
// the count.
TEST(PresentationTypes, EveryClassIsRegisteredUnderItsFullName)
{
    Engine::TypeRegistry registry;
    Vellox::RegisterPresentationTypes(registry);
    // Registering twice is intended: a repeated call must neither fail nor add entries, which the
    // size check below confirms.
    Vellox::RegisterPresentationTypes(registry);
    // The complete list of what the registration adds. A class registered there but left out here
    // breaks the size check, and one listed here but not registered breaks the lookup.
    const std::type_index classes[] = {
        typeid(Vellox::Entities::Base),
        typeid(Vellox::Entities::Tweener),
        typeid(Vellox::Entities::Node),
        typeid(Vellox::Entities::Button),
        typeid(Vellox::Entities::ParticlesButton),
        typeid(Vellox::Entities::Text),
        typeid(Vellox::Entities::Camera),
        typeid(Vellox::Entities::Canvas),
        typeid(Vellox::Presentations::Presentation),
        typeid(Vellox::Screens::Screen),
        typeid(Vellox::Popups::Popup),
        typeid(Vellox::Panels::Panel),
        typeid(Vellox::Application::Screens::Screen),
        typeid(Vellox::Application::Popups::Popup),
        typeid(Vellox::Application::Panels::Panel),
        typeid(Vellox::Application::Screens::Preloader),
    };
    EXPECT_EQ(registry.Size(), std::size(classes));
    for (const std::type_index& type : classes) {
        EXPECT_EQ(registry.NameOf(type), Vellox::TypeNames::FullName(type));
        const Engine::TypeInfo* info = registry.Find(type);
        // Must be an ASSERT, since the next line reads through the pointer.
        ASSERT_NE(info, nullptr);
        // A template can attach a class only if the registry knows how to create its component, so
        // a name without a creator would not be enough.
        EXPECT_NE(info->createComponent, nullptr) << info->name;
    }
}

// Values differ from one another so that a mixed-up field is noticed. References are written as
// names: foreground and targetGraphic both say Play, and the call target is a single dot. The
// label carries two texts, one in the interface component and one in the entity's parameter, to
// show which of them is used.
constexpr const char* kMenu = R"(name: Menu
layer: UI
components:
  - type: RectTransform
  - type: Vellox.Application.Screens.Preloader
    disableOnStart: true
    saveTransforms: true
    orderInParent: 7
    showingAnimationTime: 0.4
    hidingAnimationTime: 0.3
    shouldLockContentOnStartShowing: false
    foreground: Play
children:
  - name: Play
    layer: UI
    components:
      - type: RectTransform
      - type: Image
      - type: Vellox.Entities.Button
        targetGraphic: Play
        normalColor: "#FF0000"
        pressedColor: [0, 0, 1, 0.5]
        fadeDuration: 0.2
        disableStaticHandlers: true
        isDependentContent: false
        contentOffset: [0, -6, 0]
        buttonScale:
          onPointerDown_scale: 0.9
          onPointerDown_time: 0.1
        pointerClick:
          - target: .
            method: OnPlay
    children:
      - name: Label
        components:
          - type: Text
            text: "PLAY {0}"
          - type: Vellox.Entities.Text
            parameter: "LEVEL {0}"
)";

class Templates : public Stage {
protected:
    // Registers the types in the shared registry first, as the template names both interface
    // components such as RectTransform and the game's own classes. The template is written to disk
    // before the resources are opened on its folder.
    Templates()
    {
        Engine::RegisterUiTypes(Engine::TypeRegistry::Instance());
        Vellox::RegisterPresentationTypes(Engine::TypeRegistry::Instance());
        // The process id separates test programs running at the same time, and the prefix differs
        // from that of the presentation tests.
        root = std::filesystem::temp_directory_path() / ("es-presentation-templates-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Prefabs");
        std::ofstream(root / "Prefabs/menu.prefab") << kMenu;
        Engine::Resources::Open(root);
    }
    // Closes the resources before deleting the folder they were opened on.
    ~Templates() override
    {
        Engine::Resources::Close();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

TEST_F(Templates, ConfiguredFieldsReachEveryClone)
{
    // Resources are addressed relative to the root and without the extension, so this finds
    // Prefabs/menu.prefab.
    const auto& prefab = *Engine::Resources::Instance().Load<Engine::Prefab>("Prefabs/menu");
    Engine::SceneObject& menu = Engine::Instantiate(prefab, runtime.GetScene());
    auto* screen = menu.GetComponent<Vellox::Application::Screens::Preloader>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->disableOnStart);
    EXPECT_TRUE(screen->saveTransforms);
    EXPECT_EQ(screen->GetOrderInParent(), 7);
    EXPECT_FLOAT_EQ(screen->showingAnimationTime, 0.4f);
    EXPECT_FLOAT_EQ(screen->hidingAnimationTime, 0.3f);
    EXPECT_FALSE(screen->shouldLockContentOnStartShowing);

    Engine::SceneObject& play = *menu.FindChild("Play");
    auto* button = play.GetComponent<Vellox::Entities::Button>();
    ASSERT_NE(button, nullptr);
    // The name in the template has become a pointer to the button in this clone.
    EXPECT_EQ(screen->foreground, button);
    // The same name, Play, gives the button for foreground and the image here: the type of the
    // field decides which component of the named object is taken.
    EXPECT_EQ(button->targetGraphic, play.GetComponent<Engine::Image>());
    // A color written as six hex digits gets full opacity, while the list form of pressedColor
    // brings its own alpha of 0.5.
    EXPECT_EQ(button->normalColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(button->pressedColor, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(button->fadeDuration, 0.2f);
    EXPECT_TRUE(button->disableStaticHandlers);
    EXPECT_FALSE(button->isDependentContent);
    EXPECT_EQ(button->contentOffset, glm::vec3(0, -6, 0));
    EXPECT_FLOAT_EQ(button->buttonScale.onPointerDown_scale, 0.9f);
    EXPECT_FLOAT_EQ(button->buttonScale.onPointerDown_time, 0.1f);
    // Not mentioned in the template, although two neighbors in the same block are, so it must keep
    // zero.
    EXPECT_EQ(button->buttonScale.onPointerUp_scale, 0.0f);
    // Checked with ASSERT because the following lines index the first call.
    ASSERT_EQ(button->pointerClick.calls.size(), 1u);
    // The dot stands for the root of the template, not for the object that holds the button, and
    // it resolves to the cloned root.
    EXPECT_EQ(button->pointerClick.calls[0].target, &menu);
    EXPECT_EQ(button->pointerClick.calls[0].method, "OnPlay");

    auto* label = play.FindChild("Label")->GetComponent<Vellox::Entities::Text>();
    EXPECT_EQ(label->parameter, "LEVEL {0}");
    // Filling uses the configured parameter and not the interface text of PLAY, so the number 4
    // gives LEVEL 4.
    label->SetData({4});
    EXPECT_EQ(label->GetValue(), "LEVEL 4");
}

} // namespace
