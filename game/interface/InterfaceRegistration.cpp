/*
 * Connects the interface classes to the rest of the program by name and by hook.
 * RegisterInterfaceTypes is the entry point: it fills the given type registry, then, once per
 * process, fills the button handler table and installs two function pointers. Those two form a
 * chain for the interface state machine: UIStateLink asks ProvideUIStateMachine, which asks
 * StatesManager, which builds the machine through MakeUIStateMachine. Callers reach the machine
 * through the IUIStateMachine interface, while the concrete class is chosen here.
 */
#include "game/interface/InterfaceRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/AlertPopup.h"
#include "game/interface/BlackFadePanel.h"
#include "game/interface/Complete.h"
#include "game/interface/Countdown.h"
#include "game/interface/CountdownPanel.h"
#include "game/interface/CurrencyPanel.h"
#include "game/interface/DressRoom.h"
#include "game/interface/ExtendedButton.h"
#include "game/interface/FocusRole.h"
#include "game/interface/Game.h"
#include "game/interface/LevelPanel.h"
#include "game/interface/Lose.h"
#include "game/interface/Menu.h"
#include "game/interface/NewSkin.h"
#include "game/interface/Rate.h"
#include "game/interface/RateCloseButton.h"
#include "game/interface/RateStarButton.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/SkeletonAnimator.h"
#include "game/interface/SkinProgress.h"
#include "game/interface/ToggleButton.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialPanel.h"
#include "game/interface/UIStateMachine.h"
#include "game/presentation/ButtonHandlers.h"
#include "game/presentation/UIStateLink.h"

namespace Vellox::Application {

namespace {

// Runs when the states manager needs its interface machine; the unique_ptr hands ownership to that
// caller. The machine is tied to the global state machine passed in.
std::unique_ptr<Presentations::IUIStateMachine> MakeUIStateMachine(Controllers::GameStateMachine& global)
{
    // The address of IsCurrentLevelSucceed is passed rather than its present value, so a level
    // result settled after construction is still seen.
    return std::make_unique<Controllers::UIStateMachine>(global, &Managers::LevelsManager::IsCurrentLevelSucceed);
}

// Presentations subscribe while the scene is set up, before the states manager's own step: the
// first of them builds it.
Presentations::IUIStateMachine* ProvideUIStateMachine() { return &Managers::StatesManager::uiStateMachine(); }

// Binds each handler name to a member function. The function is a template argument, so renaming a
// method breaks the build here, but the string beside it is plain data and has to be kept in step
// by hand. Unlike the type names further down, these names carry no class or namespace.
void RegisterHandlers()
{
    using Vellox::Entities::ButtonHandlers;
    ButtonHandlers::Register<&Screens::Menu::OnDressRoomButtonClicked>("OnDressRoomButtonClicked");
    ButtonHandlers::Register<&Screens::Menu::OnSettingsButtonClicked>("OnSettingsButtonClicked");
    ButtonHandlers::Register<&Screens::Complete::OnNextButtonClicked>("OnNextButtonClicked");
    ButtonHandlers::Register<&Screens::Lose::OnRestartButtonClicked>("OnRestartButtonClicked");
    ButtonHandlers::Register<&Screens::NewSkin::OnClaimButtonClicked>("OnClaimButtonClicked");
    ButtonHandlers::Register<&Screens::NewSkin::OnLoseItButtonClicked>("OnLoseItButtonClicked");
    ButtonHandlers::Register<&Screens::DressRoom::OnLeftButtonClicked>("OnLeftButtonClicked");
    ButtonHandlers::Register<&Screens::DressRoom::OnRightButtonClicked>("OnRightButtonClicked");
    ButtonHandlers::Register<&Screens::DressRoom::OnSelectButtonClicked>("OnSelectButtonClicked");
    ButtonHandlers::Register<&Popups::SettingsPopup::OnCloseButtonClicked>("OnCloseButtonClicked");
    ButtonHandlers::Register<&Popups::SettingsPopup::OnSoundToggleClicked>("OnSoundToggleClicked");
    ButtonHandlers::Register<&Popups::SettingsPopup::OnMusicToggleClicked>("OnMusicToggleClicked");
    ButtonHandlers::Register<&Popups::SettingsPopup::OnHapticToggleClicked>("OnHapticToggleClicked");
    ButtonHandlers::Register<&Popups::Rate::OnRateUsButtonClicked>("OnRateUsButtonClicked");
    ButtonHandlers::Register<&Popups::Rate::OnBackButtonClicked>("OnBackButtonClicked");
    // The star handlers take no argument, so each star has its own entry whose method supplies the
    // number: OnStar4ButtonClicked calls OnStarsButtonClicked(4).
    ButtonHandlers::Register<&Popups::Rate::OnStar1ButtonClicked>("OnStar1ButtonClicked");
    ButtonHandlers::Register<&Popups::Rate::OnStar2ButtonClicked>("OnStar2ButtonClicked");
    ButtonHandlers::Register<&Popups::Rate::OnStar3ButtonClicked>("OnStar3ButtonClicked");
    ButtonHandlers::Register<&Popups::Rate::OnStar4ButtonClicked>("OnStar4ButtonClicked");
    ButtonHandlers::Register<&Popups::Rate::OnStar5ButtonClicked>("OnStar5ButtonClicked");
    ButtonHandlers::Register<&Popups::AlertPopup::OnOkButtonClicked>("OnOkButtonClicked");
}

} // namespace

// Splits into two parts: the types go into whichever registry is passed, on each call, while the
// handlers and hooks belong to the process and are installed on the first call alone.
void RegisterInterfaceTypes(Engine::TypeRegistry& registry)
{
    // The string mirrors the C++ namespace and class with dots for the double colons. This class
    // lives in Vellox::Entities, hence the prefix that differs from the Vellox.Application names
    // below.
    registry.Register<Vellox::Entities::SkeletonAnimator>("Vellox.Entities.SkeletonAnimator");
    registry.Register<Screens::Menu>("Vellox.Application.Screens.Menu");
    registry.Register<Screens::Tutorial>("Vellox.Application.Screens.Tutorial");
    registry.Register<Screens::Countdown>("Vellox.Application.Screens.Countdown");
    registry.Register<Screens::Game>("Vellox.Application.Screens.Game");
    registry.Register<Screens::Complete>("Vellox.Application.Screens.Complete");
    registry.Register<Screens::Lose>("Vellox.Application.Screens.Lose");
    registry.Register<Screens::NewSkin>("Vellox.Application.Screens.NewSkin");
    registry.Register<Screens::DressRoom>("Vellox.Application.Screens.DressRoom");
    registry.Register<Panels::CountdownPanel>("Vellox.Application.Panels.CountdownPanel");
    registry.Register<Panels::TutorialPanel>("Vellox.Application.Panels.TutorialPanel");
    registry.Register<Panels::BlackFadePanel>("Vellox.Application.Panels.BlackFadePanel");
    registry.Register<Panels::SkinProgress>("Vellox.Application.Panels.SkinProgress");
    registry.Register<Panels::LevelPanel>("Vellox.Application.Panels.LevelPanel");
    registry.Register<Panels::CurrencyPanel>("Vellox.Application.Panels.CurrencyPanel");
    registry.Register<Popups::SettingsPopup>("Vellox.Application.Popups.SettingsPopup");
    registry.Register<Popups::Rate>("Vellox.Application.Popups.Rate");
    registry.Register<Popups::AlertPopup>("Vellox.Application.Popups.AlertPopup");
    registry.Register<Buttons::ToggleButton>("Vellox.Application.Buttons.ToggleButton");
    registry.Register<Buttons::ExtendedButton>("Vellox.Application.Buttons.ExtendedButton");
    registry.Register<Buttons::RateStarButton>("Vellox.Application.Buttons.RateStarButton");
    registry.Register<Buttons::RateCloseButton>("Vellox.Application.Buttons.RateCloseButton");
    registry.Register<Interface::FocusRole>("Vellox.Application.Interface.FocusRole");

    // A function-local static outlives the call, so a second call, even with another registry,
    // returns before touching the handler table or the hooks.
    static bool installed = false;
    if (installed) return;
    installed = true;
    RegisterHandlers();
    // Both hooks have to be in place before the first presentation subscribes, because that is the
    // moment the machine is first asked for.
    Managers::StatesManager::SetUIStateMachineFactory(&MakeUIStateMachine);
    Presentations::UIStateLink::SetProvider(&ProvideUIStateMachine);
}

} // namespace Vellox::Application
