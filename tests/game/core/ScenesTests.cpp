/*
 * Checks how a scene is put together from template files in three stages: camera, canvas,
 * miscellaneous objects and presentations on ScenesManager::Initialize, the Auto objects when
 * ApplicationLoaded is raised, and the touch control and light when ApplicationStarted is raised.
 * Small component classes are registered by name, written into temporary templates, and then
 * looked for in the active scene by object name. The folder of a template decides when and where
 * its object appears, so the paths matter as much as the classes.
 */
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/IPresentation.h"
#include "game/core/PrefabsManager.h"
#include "game/core/SceneManager.h"
#include "game/core/ScenesManager.h"
#include "TempAssets.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vellox::Application::Generation::TestEntity;
using Vellox::Managers::ScenesManager;
using Vellox::Pools::ObjectOf;

// Carries the sort key for the canvas: Fields reads orderInParent from the template, and
// GetOrderInParent reports it when the presentations are put in order.
struct Presentation : TestEntity, Vellox::Presentations::IPresentation {
    int orderInParent = 0;
    void Fields(Engine::FieldVisitor& v) override { v.Field("orderInParent", orderInParent); }
    int GetOrderInParent() const override { return orderInParent; }
};
struct Plain : TestEntity {};
struct TouchControl : TestEntity {};
struct Light : TestEntity {};

class Scenes : public TempAssets {
protected:
    void SetUp() override
    {
        TempAssets::SetUp();
        auto& types = Engine::TypeRegistry::Instance();
        types.Register<Presentation>("Test.Presentation");
        types.Register<Plain>("Test.Plain");
        types.Register<TouchControl>("Test.TouchControl");
        types.Register<Light>("Test.Light");
        types.Register<Engine::Canvas>("Canvas");
        Engine::Scene::SetActive(&scene);
    }
    void TearDown() override
    {
        Engine::Scene::SetActive(nullptr);
        TempAssets::TearDown();
    }
    // extra is appended as raw text after the type line, so the caller brings the indentation:
    // four spaces add a field to this component, two spaces and a dash add another component.
    void Entity(const std::string& path, const std::string& type, const std::string& extra = {})
    {
        const std::string name = path.substr(path.rfind('/') + 1);
        Write("Prefabs/" + path + ".prefab", "name: " + name + "\ncomponents:\n  - type: " + type + "\n" + extra);
    }
    void PresentationAt(const std::string& path, int order)
    {
        Entity(path, "Test.Presentation", "    orderInParent: " + std::to_string(order) + "\n");
    }
    void Standard()
    {
        Entity("Cameras/camera.main", "Test.Plain");
        Entity("UI/canvas", "Test.Plain", "  - type: Canvas\n");
        Entity("Misc/skybox", "Test.Plain");
        Entity("Auto/helper", "Test.Plain");
        PresentationAt("UI/Screens/b.menu", 2);
        PresentationAt("UI/Screens/a.game", 1);
        PresentationAt("UI/Popups/rate", 2);
        PresentationAt("UI/Panels/currency", 0);
    }

    Engine::Scene scene;
};

TEST_F(Scenes, BuildsCameraCanvasMiscAndPresentationsInOrderUnderTheCanvas)
{
    Standard();
    Open();
    ScenesManager::Initialize();
    ASSERT_NE(ScenesManager::GetCamera(), nullptr);
    EXPECT_EQ(ObjectOf(*ScenesManager::GetCamera()).Name(), "camera.main");
    ASSERT_NE(ScenesManager::GetCanvas(), nullptr);
    Engine::SceneObject& canvas = ObjectOf(*ScenesManager::GetCanvas());
    EXPECT_NE(canvas.GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_NE(scene.Find("skybox"), nullptr);
    EXPECT_EQ(scene.Find("helper"), nullptr);

    // Listing order is Panels/currency, Popups/rate, Screens/a.game, Screens/b.menu; sorted by order, ties kept.
    ASSERT_EQ(canvas.ChildCount(), 4u);
    // currency has order 0, a.game 1, and rate and b.menu both 2; rate comes first of the two
    // because Popups is listed before Screens.
    EXPECT_EQ(canvas.Child(0).Name(), "currency");
    EXPECT_EQ(canvas.Child(1).Name(), "a.game");
    EXPECT_EQ(canvas.Child(2).Name(), "rate");
    EXPECT_EQ(canvas.Child(3).Name(), "b.menu");
    // A count of exactly one shows that a presentation is subscribed, and that placing it under
    // the canvas does not subscribe it twice.
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
        EXPECT_EQ(canvas.Child(i).GetComponent<TestEntity>()->subscribed, 1);
}

TEST_F(Scenes, AutoObjectsAppearWhenTheApplicationHasLoaded)
{
    Standard();
    Open();
    ScenesManager::Initialize();
    EXPECT_EQ(scene.Find("helper"), nullptr);
    Vellox::Events::ApplicationLoaded.Call();
    EXPECT_NE(scene.Find("helper"), nullptr);
}

TEST_F(Scenes, AMissingCameraOrCanvasTemplateStopsTheSetUp)
{
    Entity("UI/canvas", "Test.Plain", "  - type: Canvas\n");
    Open();
    // A missing camera surfaces as a ResourceError, whereas the missing canvas in the next test is
    // a KeyNotFoundError; code that catches one does not thereby catch the other.
    EXPECT_THROW(ScenesManager::Initialize(), Engine::ResourceError);
}

TEST_F(Scenes, AMissingCanvasTemplateStopsTheSetUp)
{
    Entity("Cameras/camera.main", "Test.Plain");
    Open();
    EXPECT_THROW(ScenesManager::Initialize(), Vellox::KeyNotFoundError);
}

TEST_F(Scenes, TheGamesSceneAddsTheTouchControlAndTheLightWhenStarted)
{
    Standard();
    Entity("Input/touch", "Test.TouchControl");
    // Misc2 is not Misc, whose objects are placed at Initialize, so the light has to wait for the
    // start event.
    Entity("Misc2/light", "Test.Light");
    Open();
    ScenesManager::Initialize();
    using Vellox::Application::Managers::SceneManager;
    // The classes are chosen before Initialize and their templates are found by type, so neither
    // call names a path.
    SceneManager::UseTouchControl<TouchControl>();
    SceneManager::UseLight<Light>();
    SceneManager::Initialize();
    EXPECT_EQ(scene.Find("touch"), nullptr);
    EXPECT_EQ(SceneManager::light(), nullptr);

    Vellox::Events::ApplicationStarted.Call();
    Engine::SceneObject& canvas = ObjectOf(*ScenesManager::GetCanvas());
    EXPECT_NE(canvas.FindChild("touch"), nullptr);
    ASSERT_NE(SceneManager::light(), nullptr);
    EXPECT_NE(dynamic_cast<Light*>(SceneManager::light()), nullptr);
    EXPECT_EQ(ObjectOf(*SceneManager::light()).Name(), "light");
}

} // namespace
