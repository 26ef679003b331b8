/*
 * Joins the game to a running engine and decides how a failed start-up is shown. InstallGame
 * registers the game's types, installs the launcher and places the first scene, so InstallEngine
 * must have run before it. The two failure functions lead to the same error page: one handles
 * failures the director reports, the other exceptions that reach main. The last two adjust the
 * publisher settings for special runs, and do so only when the ApplicationStarted event fires.
 */
#include "GameSetup.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlError.h"
#include "game/audio/AudioSetup.h"
#include "game/camera/CameraRegistration.h"
#include "game/core/Director.h"
#include "game/core/Launcher.h"
#include "app/BootstrapRegistry.h"
#include "game/generation/GenerationRegistration.h"
#include "game/interface/ErrorPage.h"
#include "game/interface/ScreenTour.h"
#include "game/interface/InterfaceNavigator.h"
#include "game/interface/InterfaceRegistration.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/racers/RacerRegistration.h"
#include "game/core/FrameworkEvents.h"
#include "game/services/Banner.h"
#include "game/services/PublisherSettings.h"
#include "game/services/Square.h"
#include "game/services/ServicesRegistration.h"

namespace App {

namespace {
constexpr const char* kFirstScene = "Scenes/preloader";
}

void InstallGame(Engine::Runtime& runtime)
{
    // All registrations come before the first scene is loaded, because building it from its prefab
    // needs the component types to be known.
    Vellox::RegisterPresentationTypes(Engine::TypeRegistry::Instance());
    Vellox::Application::RegisterInterfaceTypes(Engine::TypeRegistry::Instance());
    Vellox::Application::Interface::ErrorPage::Register(Engine::TypeRegistry::Instance());
    Vellox::Application::Interface::InterfaceNavigator::Install(runtime);
    Vellox::Application::RegisterCameraTypes(Engine::TypeRegistry::Instance());
    Vellox::Application::RegisterProgressionTypes(Engine::TypeRegistry::Instance());
    Vellox::Application::RegisterRacerTypes(Engine::TypeRegistry::Instance());
    Vellox::Application::RegisterGenerationTypes(Engine::TypeRegistry::Instance());
    Vellox::Audio::InstallAudio(Engine::TypeRegistry::Instance(), Engine::Resources::Instance());
    Vellox::RegisterServicesTypes(Engine::TypeRegistry::Instance());
    Vellox::Launcher::Install(runtime, Vellox::Application::InitializationTypes());
    const auto& scene = *Engine::Resources::Instance().Load<Engine::Prefab>(kFirstScene);
    Engine::Instantiate(scene, runtime.GetScene());
}

void InstallStartupFailurePage(Engine::Runtime& runtime, std::filesystem::path logFile)
{
    using Vellox::Directors::Director;
    if (runtime.IsHeadless()) {
        // The handler is static, so one left by an earlier call is dropped here.
        Director::onFailure = nullptr;
        return;
    }
    Vellox::Application::Interface::ErrorPage::Register(Engine::TypeRegistry::Instance());
    // The runtime is captured by reference, so the handler must not outlive it; main clears it
    // once Run returns. The log path is copied because the parameter is gone by the time a failure
    // arrives.
    Director::onFailure = [&runtime, log = logFile.string()](const Director::Failure& failure) {
        Vellox::Application::Interface::ErrorPage::Open(runtime, failure.message, failure.file, log);
    };
}

bool ShowStartupFailure(Engine::Runtime& runtime, const std::exception& error, const std::filesystem::path& logFile)
{
    // Without an open store there is nothing to load the page from, as when opening the store was
    // itself what failed.
    if (runtime.IsHeadless() || !Engine::Resources::IsOpen()) return false;
    std::string file;
    // Only these two error types name a file; for others it stays empty.
    if (const auto* resource = dynamic_cast<const Engine::ResourceError*>(&error))
        file = resource->Path();
    else if (const auto* yaml = dynamic_cast<const Engine::YamlError*>(&error))
        file = yaml->File();
    try {
        // Registered here as well, since the failure may have struck before InstallGame reached
        // its own call.
        Vellox::Application::Interface::ErrorPage::Register(Engine::TypeRegistry::Instance());
        Vellox::Application::Interface::ErrorPage::Open(runtime, error.what(), file, logFile.string());
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("The failure cannot be shown: {}", e.what());
        return false;
    }
}

void LeaveOutInterstitials()
{
    // The address of this static serves as the subscriber's identity; each function has its own,
    // so the two subscriptions stay distinct.
    static const char key = 0;
    Vellox::Events::ApplicationStarted += Vellox::Event<>::Subscriber::Callable(&key, [] {
        // Get fills a local copy, so the change takes effect only through Set, and the other
        // settings keep their values.
        Vellox::Settings::Publisher values = Vellox::Settings::Publisher::Get();
        values.houseKit.interstitials = false;
        Vellox::Settings::Publisher::Set(values);
    });
}

void ShowHouseAdvertsOffscreen()
{
    // Left of the racers, below the title: where a publisher's square would not hide the game.
    Vellox::Application::Interface::ScreenTour::crossPromotion = [](bool shown) {
        if (shown)
            Vellox::Square::Show(40.0f, 150.0f);
        else
            Vellox::Square::Hide();
    };
    static const char key = 0;
    Vellox::Events::ApplicationStarted += Vellox::Event<>::Subscriber::Callable(&key, [] {
        Vellox::Settings::Publisher values = Vellox::Settings::Publisher::Get();
        values.houseKit.headlessInterstitials = true;
        Vellox::Settings::Publisher::Set(values);
        if (values.houseKit.bannerOnStart) Vellox::Banner::Show();
    });
}

} // namespace App
