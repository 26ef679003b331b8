/*
 * Brings the engine up in one pass and takes it down again. The asset store opens first, since the
 * layer names, the loaders and the collision matrix all work from it. Types and loaders are
 * registered next, and then the systems join the runtime's frame loop. Shutdown expects the scene
 * to have been cleared already and closes the store last.
 */
#include "EngineSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/meshphysics/MeshColliderMeshes.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"

namespace App {

void InstallEngine(Engine::Runtime& runtime, const std::string& assetsDir)
{
    // An empty folder name selects the store's default root. The reference is handed to the
    // loaders below, so the store has to stay open until ShutdownEngine.
    auto& store =
        Engine::Resources::Open(assetsDir.empty() ? Engine::Resources::DefaultRoot() : std::filesystem::path(assetsDir));
    Engine::LoadLayerNames(store);

    Engine::TweensSettings tweens;
    tweens.tweenCapacity = 500;
    tweens.sequenceCapacity = 100;
    Engine::Tweens::Initialize(tweens);

    auto& types = Engine::TypeRegistry::Instance();
    Engine::RegisterPhysicsTypes(types);
    Engine::InstallMeshColliderMeshes();
    Engine::RegisterRenderTypes(types);
    Engine::RegisterUiTypes(types);
    Engine::RegisterParticleTypes(types);
    Engine::RegisterSkeletonTypes(types);
    Engine::RegisterAudioTypes(types);
    Engine::RegisterRenderLoaders(store);
    Engine::RegisterUiLoaders(store);
    Engine::RegisterSkeletonLoader(store);
    Engine::RegisterAudioLoaders(store);

    Engine::AnimationSystem::Install(runtime);
    Engine::Skeletons::Install(runtime);
    runtime.AddSystem(Engine::FramePhase::Tweens, [] { Engine::Tweens::Update(); });
    Engine::InstallPhysics(runtime, Engine::CollisionMatrix::Load(store));
    Engine::ParticleSystems::Install(runtime);
    // A headless run gets the silent backend, so it does not play through OpenAL; an offscreen run
    // counts as headless here too.
    Engine::AudioSystem::Install(runtime, runtime.IsHeadless() ? Engine::AudioSystem::Backend::Silent
                                                               : Engine::AudioSystem::Backend::OpenAL);
    // The interface hands its draw list to the renderer, so it goes first in the Render phase.
    Engine::InstallUi(runtime);
    // Headless with the null backend nothing is drawn: the draw list is built only when asked for (--stats).
    Engine::RenderSystemOptions render;
    render.buildWithoutGraphics = runtime.HasGraphics();
    Engine::RenderSystem::Install(runtime, render);
}

void ShutdownEngine()
{
    Engine::AudioSystem::Close();
    Engine::ShutdownPhysics();
    Engine::Tweens::Shutdown();
    // Last, so that audio, physics and tweens let go of what they hold while the store is still
    // open.
    Engine::Resources::Close();
}

} // namespace App
