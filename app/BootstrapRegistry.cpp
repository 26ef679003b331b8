/*
 * Sets down in one constant table which classes the bootstrap starts and in what order, and hands
 * that table out as a list. Each row joins a name, a log setting and the function that starts the
 * class, or nullptr where the name only holds its place in the sequence. InstallGame passes the
 * list to the launcher before it loads the first scene, so a row's position matters as much as its
 * content. The rows fall into three blocks: the first and last are marked WithLog, the framework
 * managers between them WithoutLog. One row goes through a local wrapper because its start takes
 * two steps.
 */
#include "app/BootstrapRegistry.h"

#include "game/audio/AudioManager.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/audio/VibrationManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/DependenciesManager.h"
#include "game/core/MaterialsManager.h"
#include "game/core/MeshesManager.h"
#include "game/core/PoolsManager.h"
#include "game/core/PrefabsManager.h"
#include "game/core/SceneManager.h"
#include "game/core/ScenesManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SpritesManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/CounterManager.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/CoinsManager.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/DataManager.h"
#include "game/generation/DisplayMatrix.h"
#include "game/generation/ElementsManager.h"
#include "game/generation/GenerationManager.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/TweensManager.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/PresentManager.h"
#include "game/progression/RewardsManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/racers/BotsManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/InputManager.h"
#include "game/racers/PlayerManager.h"
#include "game/services/Ad.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/Banner.h"
#include "game/services/Build.h"
#include "game/services/Gyroscope.h"
#include "game/services/PerformanceManager.h"
#include "game/services/Services.h"
#include "game/services/Share.h"

namespace Vellox::Application {

namespace {

using Log = Directors::Director::InitializationLog;
namespace Framework = Vellox::Managers;

// Items are checked against the model and material catalogues at start-up, so a skin whose model is
// missing stops the game here rather than when it is first worn.
void InitializeItems()
{
    // Inside Vellox::Application the bare name Managers finds Vellox::Application::Managers before
    // the outer Vellox::Managers, so this is the game's own manager; the Framework alias is what
    // reaches the outer namespace. Initialize goes first so that the check after it has items to
    // look at.
    Managers::ItemsManager::Initialize();
    // The check looks into other catalogues, so the ItemsManager row has to stay below the rows
    // that start them. Counting from 0, MaterialsManager and MeshesManager stand at 20 and 21 and
    // ItemsManager at 34. Moving it up past them would run this check before they have started.
    Managers::ItemsManager::CheckReferences();
}

// Classes built later take their place in this order: the framework's top-namespace classes (Alert …
// Sound) come first; AudioManager and CameraManager precede CanvasManager;
// PerformanceManager precedes PoolsManager; PresentManager and RewardsManager precede ScenesManager;
// the two event-asset subscribers follow TweensManager; the game's managers from
// ItemsManager to PlayerManager precede SceneManager; SkinUnlockManager and SoundManager precede
// StatesManager; VibrationManager and DisplayMatrix follow it.
constexpr Directors::Director::InitializationType registry[] = {
    {"Alert", Log::WithLog, nullptr},
    {"Music", Log::WithLog, &Vellox::Music::Initialize},
    {"Notifications", Log::WithLog, nullptr},
    {"Share", Log::WithLog, &Vellox::Share::Initialize},
    {"Vibration", Log::WithLog, &Vellox::Vibration::Initialize},
    {"Banner", Log::WithLog, &Vellox::Banner::Initialize},
    {"Incentivized", Log::WithLog, nullptr},
    {"Interstitial", Log::WithLog, nullptr},
    {"Square", Log::WithLog, nullptr},
    {"Analytics", Log::WithLog, &Vellox::Analytics::Initialize},
    {"Ad", Log::WithLog, &Vellox::Ad::Initialize},
    {"Promotion", Log::WithLog, nullptr},
    {"Build", Log::WithLog, &Vellox::Build::Initialize},
    {"Gyroscope", Log::WithLog, &Vellox::Gyroscope::Initialize},
    {"Services", Log::WithLog, &Vellox::Services::Initialize},
    {"Sound", Log::WithLog, &Vellox::Sound::Initialize},
    {"AudioManager", Log::WithoutLog, &Framework::AudioManager::Initialize},
    {"CameraManager", Log::WithoutLog, &Framework::CameraManager::Initialize},
    {"CanvasManager", Log::WithoutLog, &Framework::CanvasManager::Initialize},
    {"DependenciesManager", Log::WithoutLog, &Framework::DependenciesManager::Initialize},
    {"MaterialsManager", Log::WithoutLog, &Framework::MaterialsManager::Initialize},
    {"MeshesManager", Log::WithoutLog, &Framework::MeshesManager::Initialize},
    {"PerformanceManager", Log::WithoutLog, &Framework::PerformanceManager::Initialize},
    {"PoolsManager", Log::WithoutLog, &Framework::PoolsManager::Initialize},
    {"PrefabsManager", Log::WithoutLog, &Framework::PrefabsManager::Initialize},
    {"PresentManager", Log::WithoutLog, &Framework::PresentManager::Initialize},
    {"RewardsManager", Log::WithoutLog, &Framework::RewardsManager::Initialize},
    {"ScenesManager", Log::WithoutLog, &Framework::ScenesManager::Initialize},
    {"Vellox.Managers.SettingsManager", Log::WithoutLog, &Framework::SettingsManager::Initialize},
    {"SpritesManager", Log::WithoutLog, &Framework::SpritesManager::Initialize},
    {"StorageManager", Log::WithoutLog, &Framework::StorageManager::Initialize},
    {"TweensManager", Log::WithoutLog, &Framework::TweensManager::Initialize},
    {"AudioEventAssetSubscriber", Log::WithoutLog, nullptr},
    {"VibrationEventAssetSubscriber", Log::WithoutLog, nullptr},
    {"ItemsManager", Log::WithLog, &InitializeItems},
    {"AdManager", Log::WithLog, &Managers::AdManager::Initialize},
    {"BotsManager", Log::WithLog, &Managers::BotsManager::Initialize},
    {"CharactersManager", Log::WithLog, &Managers::CharactersManager::Initialize},
    {"CoinsManager", Log::WithLog, &Managers::CoinsManager::Initialize},
    {"ColorSchemesManager", Log::WithLog, &Managers::ColorSchemesManager::Initialize},
    {"CounterManager", Log::WithLog, &Managers::CounterManager::Initialize},
    {"DataManager", Log::WithLog, &Managers::DataManager::Initialize},
    {"ElementsManager", Log::WithLog, &Managers::ElementsManager::Initialize},
    {"GenerationManager", Log::WithLog, &Managers::GenerationManager::Initialize},
    {"InputManager", Log::WithLog, &Managers::InputManager::Initialize},
    {"LevelsManager", Log::WithLog, &Managers::LevelsManager::Initialize},
    {"MusicManager", Log::WithLog, &Managers::MusicManager::Initialize},
    {"PlayerManager", Log::WithLog, &Managers::PlayerManager::Initialize},
    {"SceneManager", Log::WithLog, &Managers::SceneManager::Initialize},
    {"Vellox.Application.Managers.SettingsManager", Log::WithLog, nullptr},
    {"SkinUnlockManager", Log::WithLog, &Managers::SkinUnlockManager::Initialize},
    {"SoundManager", Log::WithLog, &Managers::SoundManager::Initialize},
    {"StatesManager", Log::WithLog, &Managers::StatesManager::Initialize},
    {"VibrationManager", Log::WithLog, &Managers::VibrationManager::Initialize},
    {"DisplayMatrix", Log::WithLog, &Managers::DisplayMatrix::Initialize},
};

} // namespace

// Builds a fresh vector on each call, so a caller may reorder or trim its copy without touching
// the table. The table itself is constexpr and needs no start-up code of its own, so the list can
// be asked for at any time. To add a class, include its header and put a row at the right place;
// its initializer takes no arguments, as InitializeItems does. The two SettingsManager rows carry
// their full dotted names because the short name would be the same for both.
std::vector<Directors::Director::InitializationType> InitializationTypes()
{
    // The braces hold two pointers into the array, which select the vector's range constructor and
    // copy the rows in order, from Alert to DisplayMatrix. The length comes from the array type,
    // so there is no count to keep in step when a row is added or removed.
    return {std::begin(registry), std::end(registry)};
}

} // namespace Vellox::Application
