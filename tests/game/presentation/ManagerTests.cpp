// The tween manager's start-up and pause, and the canvas bound to the main camera.
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/ScenesManager.h"
#include "game/presentation/Camera.h"
#include "game/presentation/Canvas.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/Node.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/TweensManager.h"
#include "Stage.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using Vellox::Events;
using Vellox::Managers::CanvasManager;
using Vellox::Managers::TweensManager;

class TweenManager : public Stage {};

// The move is sequenced before the manager starts, so a start-up that dropped running tweens would
// leave the node short of 10. Playing 1.5 s covers the 1 s move with time to spare.
TEST_F(TweenManager, StartingUpKeepsWhatAlreadyRuns)
{
    auto& node = Make<Vellox::Entities::Node>("node");
    node.Move(1.0f, 10, 0, 0);
    node.Sequence();
    TweensManager::Initialize();
    Play(1.5f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), 10.0f);
}

// The tween gets 0.25 s before the pause and 1 s after the resume, which is enough to finish the 1
// s move at 10 without the 0.5 s spent paused.
TEST_F(TweenManager, EveryTweenWaitsWhileTheApplicationIsPaused)
{
    TweensManager::Initialize();
    auto& node = Make<Vellox::Entities::Node>("node");
    node.Move(1.0f, 10, 0, 0);
    node.Sequence();
    Play(0.25f);
    Events::ApplicationPaused.Call(false);
    const float paused = node.GetPositionX();
    Play(0.5f);
    // Compared exactly, because even a tiny step would show that time still reached the tween.
    EXPECT_EQ(node.GetPositionX(), paused);
    Events::ApplicationResumed.Call();
    Play(1.0f);
    EXPECT_FLOAT_EQ(node.GetPositionX(), 10.0f);
}

TEST_F(TweenManager, TheDefaultEaseIsLinear)
{
    TweensManager::Initialize();
    EXPECT_EQ(Engine::Tweens::DefaultEase(), Engine::Ease::Linear);
}

// Gives each test a resource store on a temporary directory that holds one main camera prefab and
// one canvas prefab.
class Canvases : public Stage {
protected:
    Canvases()
    {
        // The prefabs name their components by type string, so the types are registered before
        // anything is loaded.
        auto& types = Engine::TypeRegistry::Instance();
        Engine::RegisterRenderTypes(types);
        Engine::RegisterUiTypes(types);
        Vellox::RegisterPresentationTypes(types);
        // The process id keeps test processes that run at the same time out of each other's files.
        root = std::filesystem::temp_directory_path() / ("es-presentation-canvas-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // The engine camera sits on a child, so the test can tell that the entity on the root
        // finds its lens below itself.
        Write("Prefabs/Cameras/camera.main.prefab", "name: Main\ncomponents:\n  - type: Vellox.Entities.Camera\n"
                                                    "children:\n  - name: Lens\n    components:\n      - type: Camera\n");
        Write("Prefabs/UI/canvas.prefab", "name: Canvas\nlayer: UI\ncomponents:\n  - type: Canvas\n"
                                          "  - type: Vellox.Entities.Canvas\n");
        Engine::Resources::Open(root);
    }
    ~Canvases() override
    {
        Engine::Resources::Close();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
};

TEST_F(Canvases, TheCanvasRendersThroughTheMainCameraOnceBothExist)
{
    CanvasManager::Initialize();
    Events::DirectorStarted.Call();
    // The director's start alone must not produce a canvas; it is there once the scenes manager is
    // initialised and the application has loaded.
    EXPECT_EQ(CanvasManager::canvas(), nullptr);
    Vellox::Managers::ScenesManager::Initialize();
    Events::ApplicationLoaded.Call();
    Vellox::Entities::Canvas* canvas = CanvasManager::canvas();
    ASSERT_NE(canvas, nullptr);
    auto* camera = dynamic_cast<Vellox::Entities::Camera*>(Vellox::Managers::ScenesManager::GetCamera());
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetCamera(), nullptr);
    EXPECT_EQ(camera->GetCamera()->Object().Name(), "Lens");
    EXPECT_EQ(canvas->Object().GetComponent<Engine::Canvas>()->RenderCamera(), camera->GetCamera());
}

} // namespace
