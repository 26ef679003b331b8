/*
 * Fills the hooks through which the service classes and the screens reach a platform, and
 * registers the types that templates and data assets use. RegisterServicesTypes registers the
 * types and then installs the bindings, while InstallDesktopBindings can also run alone. Most
 * hooks are only stored here and do their work when the game calls them later. Preferences should
 * be open beforehand, because two of the services are installed only then.
 */
#include "game/services/ServicesRegistration.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/flow/StatesManager.h"
#include "game/interface/InterfaceAds.h"
#include "game/presentation/IUIStateMachine.h"
#include "game/services/AdButton.h"
#include "game/services/AdManager.h"
#include "game/services/Alert.h"
#include "game/services/AnalyticsJournal.h"
#include "game/services/DesktopPlatform.h"
#include "game/services/Gyroscope.h"
#include "game/services/HouseAdKit.h"
#include "game/services/HouseBannerView.h"
#include "game/services/HouseInterstitialView.h"
#include "game/services/HouseRewardedView.h"
#include "game/services/HouseSquareView.h"
#include "game/services/Incentivized.h"
#include "game/services/Internal.h"
#include "game/services/Internet.h"
#include "game/services/LevelServices.h"
#include "game/services/LocalGameServices.h"
#include "game/services/Media.h"
#include "game/services/Notifications.h"
#include "game/services/Permissions.h"
#include "game/services/Publisher.h"
#include "game/services/RenderPipeline.h"
#include "game/services/Share.h"
#include "game/services/WebPlatform.h"

namespace Vellox {

void InstallDesktopBindings()
{
    // WebPlatform puts the browser's methods on the bridge and does nothing outside a browser.
    // Share's hooks, filled below, find such methods by class and method name at the time of the
    // call, so the names on both sides must match.
    DesktopPlatform::Register();
    WebPlatform::Register();
    Alert::Native::AddDependenciesMethods();
    Notifications::Native::AddDependenciesMethods();
    Share::Native::AddDependenciesMethods();
    Media::Native::AddDependenciesMethods();
    Internal::Native::AddDependenciesMethods();
    Internet::Native::AddDependenciesMethods();
    Gyroscope::Native::AddDependenciesMethods();
    Desktop::HouseAdKit::AddDependenciesMethods();
    // The kit's rate prompt is the game's own rate popup, asked for a frame later: when the game opens
    // it meanwhile (the won level's request), that opening answers the kit's and the player sees one.
    Publisher::Kit::AddDependenciesMethods([] {
        // Tested when the prompt runs rather than when it is bound, since the bindings are
        // installed before the framework is launched. With no state machine the request is
        // dropped.
        if (Application::Managers::StatesManager::HasUIStateMachine())
            Application::Managers::StatesManager::uiStateMachine().RequestPopup("Rate");
    });
    // The house kit collects nothing personal: no privacy regulation applies to it.
    Permissions::isPrivacySettingsAvailable = [] { return false; };
    Permissions::showPrivacySettings = [] { Engine::Log::Info("Privacy: the house kit keeps no consent to revoke"); };

    // Both services take the preferences folder. When preferences are not open they are left out
    // without a message, and the remaining bindings are still installed.
    if (Engine::Platform::Preferences::IsOpen()) {
        const auto folder = Engine::Platform::Preferences::Main().Folder();
        LocalGameServices::Install(folder);
        AnalyticsJournal::Install(std::make_unique<AnalyticsJournal>(folder, AnalyticsJournal::ReadOptions()));
    }

    // The screens reach advertising and the store through these.
    using Application::Interface::InterfaceAds;
    // The continuation is handed over and not called here, so going on after the advertisement is
    // up to AdManager.
    InterfaceAds::showInterstitial = [](std::string_view tag, InterfaceAds::Continuation continuation) {
        Application::Managers::AdManager::ShowInterstitial(tag, std::move(continuation));
    };
    InterfaceAds::showRewarded = [](std::string_view tag, InterfaceAds::RewardResult result) {
        Incentivized::Show(tag, std::move(result));
    };
    InterfaceAds::openStore = [] { Media::OpenStore(); };
    Desktop::LevelServices::Install();
}

void RegisterServicesTypes(Engine::TypeRegistry& registry)
{
    // The strings are separate from the C++ names: renaming or moving a class does not change
    // them, and data that refers to a type by its string depends on their staying the same.
    registry.Register<Application::Buttons::AdButton>("Vellox.Application.Buttons.AdButton");
    registry.Register<Desktop::HouseInterstitialView>("Vellox.Desktop.HouseInterstitialView");
    registry.Register<Desktop::HouseRewardedView>("Vellox.Desktop.HouseRewardedView");
    registry.Register<Desktop::HouseBannerView>("Vellox.Desktop.HouseBannerView");
    registry.Register<Desktop::HouseSquareView>("Vellox.Desktop.HouseSquareView");
    registry.Register<Managers::RenderPipeline>("Vellox.Managers.RenderPipeline");
    // A run that registers the types gets the bindings with them and needs no call of its own to
    // InstallDesktopBindings.
    InstallDesktopBindings();
}

} // namespace Vellox
