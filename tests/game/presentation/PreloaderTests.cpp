// The preloader boots the application headless: it starts the bootstrap when loaded, grows its bar
// with the progress and hides itself when the application has started.
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Launcher.h"
#include "game/presentation/Preloader.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/Text.h"
#include "Listen.h"
#include "Stage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Vellox::Application::Screens::Preloader;
using Vellox::Directors::Director;

// The smallest template that can boot: the preloader names its foreground by the child's name. The
// bar is anchored and pivoted at its left edge, so a change of width grows it to the right. Its
// own width of 10 differs from every expected one, which shows that the preloader sets it.
constexpr const char* kPreloader = R"(name: Preloader
layer: UI
components:
  - type: Vellox.Application.Screens.Preloader
    foreground: Bar
children:
  - name: Bar
    layer: UI
    components:
      - type: RectTransform
        anchorMin: [0, 0.5]
        anchorMax: [0, 0.5]
        pivot: [0, 0.5]
        sizeDelta: [10, 64]
      - type: Vellox.Entities.Node
)";

void Nothing() {}

// A booted framework with a bootstrap registry of `entries` classes that do nothing.
class Boot : public Stage {
protected:
    // The number of entries sets the length of the start-up. With two, progress moves by a half
    // each frame and the application starts on the second.
    explicit Boot(int entries = 2)
    {
        Engine::RegisterUiTypes(Engine::TypeRegistry::Instance());
        Vellox::RegisterPresentationTypes(Engine::TypeRegistry::Instance());
        Vellox::Launcher::Install(
            runtime, std::vector<Director::InitializationType>(
                         static_cast<std::size_t>(entries),
                         Director::InitializationType{"Entry", Director::InitializationLog::WithLog, &Nothing}));
    }
    // Boot opens no store itself; the derived fixtures do, and this closes it for both of them.
    ~Boot() override { Engine::Resources::Close(); }

    // Puts the prefab into the runtime's scene, which the returned reference points into. A
    // missing component throws, because GoogleTest's fatal assertions cannot be used in a function
    // that returns a value.
    Preloader& Load(const Engine::Prefab& prefab)
    {
        Engine::SceneObject& object = Engine::Instantiate(prefab, runtime.GetScene());
        auto* preloader = object.GetComponent<Preloader>();
        if (!preloader) throw std::logic_error("the template has no preloader");
        return *preloader;
    }
};

class TemplateBoot : public Boot {
protected:
    TemplateBoot()
    {
        root = std::filesystem::temp_directory_path() / ("es-preloader-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Scenes");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the store opens.
        std::ofstream(root / "Scenes/preloader.prefab") << kPreloader;
        Engine::Resources::Open(root);
    }
    ~TemplateBoot() override { std::filesystem::remove_all(root); }

    // This overload hides the one in Boot, hence the qualified call.
    Preloader& Load() { return Boot::Load(*Engine::Resources::Instance().Load<Engine::Prefab>("Scenes/preloader")); }
    float WidthOf(Preloader& preloader)
    {
        return preloader.foreground->Object().GetComponent<Engine::RectTransform>()->Size().x;
    }

    std::filesystem::path root;
};

// The bar's expected width after a number of frames counted from the load; zero frames checks the
// width set by loading alone.
struct WidthCase {
    const char* name;
    int frames;
    float width;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class BarWidth : public TemplateBoot, public ::testing::WithParamInterface<WidthCase> {};

// The widths fit 154 + 384 * progress: 154 at 0, 346 at 0.5 and 538 at 1.
TEST_P(BarWidth, FollowsTheProgressOfTheBootstrap)
{
    Preloader& preloader = Load();
    Frames(GetParam().frames);
    EXPECT_FLOAT_EQ(WidthOf(preloader), GetParam().width);
}

// Two classes: the bootstrap reports 0 when loaded, 0.5 a frame later and 1 when it starts.
INSTANTIATE_TEST_SUITE_P(Preloader, BarWidth,
                         ::testing::Values(WidthCase{"AtTheStart", 0, 154.0f}, WidthCase{"HalfWay", 1, 346.0f},
                                           WidthCase{"AtTheEnd", 2, 538.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frame one leaves the bootstrap half way, with the preloader created and visible. Frame two
// starts the application, and within that same frame the preloader is destroyed, deactivated and
// reported as hidden.
TEST_F(TemplateBoot, ItShowsUntilTheApplicationStartsAndThenHides)
{
    std::string hidden;
    bool startedSeenWhileVisible = false;
    Listen<std::string_view> onHidden(Vellox::Events::ScreenHidden, [&hidden](std::string_view n) { hidden = n; });
    // Stays null until the load returns, so the handler below checks it before use. The captured
    // variables are declared before their listeners and so outlive them.
    Preloader* loaded = nullptr;
    // Subscribed before the preloader, so it hears the start first.
    Listen<> onStarted(Vellox::Events::ApplicationStarted,
                       [&] { startedSeenWhileVisible = loaded && loaded->Object().ActiveSelf(); });
    Preloader& preloader = Load();
    loaded = &preloader;
    Frames(1);
    EXPECT_TRUE(preloader.IsCreated());
    EXPECT_TRUE(preloader.Object().ActiveSelf());
    EXPECT_EQ(hidden, "");
    Frames(1);
    EXPECT_TRUE(Director::isApplicationStarted);
    EXPECT_TRUE(startedSeenWhileVisible);
    EXPECT_FALSE(preloader.IsCreated());
    EXPECT_FALSE(preloader.Object().ActiveSelf());
    EXPECT_EQ(hidden, "Preloader");
    // Further frames must not bring the preloader back once it has hidden.
    Frames(3);
    EXPECT_FALSE(preloader.Object().ActiveSelf());
}

// The event arrives after the load but before the node's own start. It must hide the preloader at
// once, and the frame that follows must neither show nor create it.
TEST_F(TemplateBoot, AStartBeforeItsFirstFrameStillHidesIt)
{
    Preloader& preloader = Load();
    Vellox::Events::ApplicationStarted.Call();
    EXPECT_FALSE(preloader.Object().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(preloader.Object().ActiveSelf());
    EXPECT_FALSE(preloader.IsCreated());
}

// The preloader the game ships, with the sprites the content generator draws.
class ShippedBoot : public Boot {
protected:
    // Three entries, so this start-up is one step longer than the template's; the test runs four
    // frames to get past its end.
    ShippedBoot() : Boot(3)
    {
        Engine::RegisterRenderTypes(Engine::TypeRegistry::Instance());
        const char* assets = std::getenv("ES_ASSET_DIR");
        // Checked before use, because building a path from a null pointer is undefined.
        if (!assets) throw std::runtime_error("ES_ASSET_DIR is not set");
        Engine::Resources& store = Engine::Resources::Open(assets);
        // The loaders are registered on the open store before the test loads the prefab, whose
        // sprites depend on them.
        Engine::RegisterRenderLoaders(store);
        Engine::RegisterUiLoaders(store);
    }
};

TEST_F(ShippedBoot, TheGamesPreloaderBootsAndHides)
{
    Preloader& preloader = Load(*Engine::Resources::Instance().Load<Engine::Prefab>("Scenes/preloader"));
    ASSERT_NE(preloader.foreground, nullptr);
    Engine::SceneObject& root = preloader.Object();
    EXPECT_EQ(preloader.foreground->Object().Name(), "Fill");
    EXPECT_EQ(root.FindPath("Title")->GetComponent<Engine::Text>()->GetText(), "Elastic Sprint");
    EXPECT_EQ(root.FindPath("Bar")->GetComponent<Engine::Image>()->GetSprite()->Name(), "progress-bg");
    EXPECT_EQ(root.FindPath("Bar/Fill")->GetComponent<Engine::Image>()->GetSprite()->Name(), "progress-fill");
    EXPECT_NE(root.FindPath("Background")->GetComponent<Engine::Image>()->GetSprite(), nullptr);
    // Read straight after the load, before any frame; the shipped bar has the same start and end
    // widths as the template's.
    EXPECT_FLOAT_EQ(preloader.foreground->GetWidth(), 154.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(preloader.foreground->GetWidth(), 538.0f);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(runtime.ExitCode(), 0);
}

} // namespace
