#include "game/flow/InitializationTypes.h"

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
#include "game/flow/StatesManager.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/TweensManager.h"

namespace Vellox::Application {

namespace {

using Log = Directors::Director::InitializationLog;
namespace Framework = Vellox::Managers;

// Classes built later take their place in this order: the framework's top-namespace classes (Alert …
// Sound) come first; AudioManager and CameraManager precede CanvasManager;
// PerformanceManager precedes PoolsManager; PresentManager and RewardsManager precede ScenesManager;
// the two event-asset subscribers follow TweensManager; the game's managers from
// ItemsManager to PlayerManager precede SceneManager; SkinUnlockManager and SoundManager precede
// StatesManager; VibrationManager and DisplayMatrix follow it.
constexpr Directors::Director::InitializationType registry[] = {
    {"CanvasManager", Log::WithoutLog, &Framework::CanvasManager::Initialize},
    {"DependenciesManager", Log::WithoutLog, &Framework::DependenciesManager::Initialize},
    {"MaterialsManager", Log::WithoutLog, &Framework::MaterialsManager::Initialize},
    {"MeshesManager", Log::WithoutLog, &Framework::MeshesManager::Initialize},
    {"PoolsManager", Log::WithoutLog, &Framework::PoolsManager::Initialize},
    {"PrefabsManager", Log::WithoutLog, &Framework::PrefabsManager::Initialize},
    {"ScenesManager", Log::WithoutLog, &Framework::ScenesManager::Initialize},
    {"Vellox.Managers.SettingsManager", Log::WithoutLog, &Framework::SettingsManager::Initialize},
    {"SpritesManager", Log::WithoutLog, &Framework::SpritesManager::Initialize},
    {"StorageManager", Log::WithoutLog, &Framework::StorageManager::Initialize},
    {"TweensManager", Log::WithoutLog, &Framework::TweensManager::Initialize},
    {"SceneManager", Log::WithLog, &Managers::SceneManager::Initialize},
    {"Vellox.Application.Managers.SettingsManager", Log::WithLog, nullptr},
    {"StatesManager", Log::WithLog, &Managers::StatesManager::Initialize},
};

} // namespace

std::vector<Directors::Director::InitializationType> InitializationTypes()
{
    return {std::begin(registry), std::end(registry)};
}

} // namespace Vellox::Application
