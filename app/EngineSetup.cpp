#include "EngineSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Log.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace App {

void InstallEngine(Engine::Runtime& runtime, const std::string& assetsDir)
{
    auto& store = Engine::Resources::Open(assetsDir.empty() ? Engine::Resources::DefaultRoot() : std::filesystem::path(assetsDir));
    Engine::LoadLayerNames(store);

    Engine::TweensSettings tweens;
    tweens.tweenCapacity = 500;
    tweens.sequenceCapacity = 100;
    Engine::Tweens::Initialize(tweens);

    auto& types = Engine::TypeRegistry::Instance();
    Engine::RegisterPhysicsTypes(types);

    Engine::AnimationSystem::Install(runtime);
    runtime.AddSystem(Engine::FramePhase::Tweens, [] { Engine::Tweens::Update(); });
    Engine::InstallPhysics(runtime, Engine::CollisionMatrix::Load(store));
    Engine::AudioSystem::Install(runtime, runtime.IsHeadless() ? Engine::AudioSystem::Backend::Silent
                                                               : Engine::AudioSystem::Backend::OpenAL);
}

void ShutdownEngine()
{
    Engine::AudioSystem::Close();
    Engine::ShutdownPhysics();
    Engine::Tweens::Shutdown();
    Engine::Resources::Close();
}

} // namespace App
