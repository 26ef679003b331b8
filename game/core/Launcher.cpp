/*
 * Sets up the framework's types, objects and per-frame message delivery in a runtime. Messages
 * queued by the platform bridge are drained in the Input phase and passed to the Events component,
 * which raises the matching events.
 */
#include "game/core/Launcher.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/CoreRegistration.h"
#include "game/core/DependenciesManager.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox {

void Launcher::Install(Engine::Runtime& runtime, std::vector<Directors::Director::InitializationType> initializationTypes)
{
    RegisterCoreTypes(Engine::TypeRegistry::Instance());
    Engine::Scene& scene = runtime.GetScene();
    // Builds the registry now, so a duplicate event name fails here, before either object is
    // created.
    Events::events();
    Events& events = scene.CreateObject(std::string(Events::instanceName)).AddComponent<Events>();
    // Must precede the creation of the director below, so that the component finds the list in
    // place.
    Directors::Director::SetInitializationTypes(std::move(initializationTypes));
    scene.CreateObject(std::string(Directors::Director::instanceName)).AddComponent<Directors::Director>();
    // The scene owns the object and the runtime this step: they go together.
    runtime.AddSystem(Engine::FramePhase::Input, [&events] { DeliverNativeMessages(events); });
    Managers::DependenciesManager::RegisterPresentModules();
}

void Launcher::DeliverNativeMessages(Events& events)
{
    Engine::Platform::Bridge::Main().DrainMessages([&events](const Engine::Platform::NativeMessage& message) {
        if (message.target == Events::instanceName) {
            // False means an unknown method; an unrecognized payload gives no warning.
            if (!events.ReceiveMessage(message))
                Engine::Log::Warn("Native message {} is not handled by '{}'", message.method, message.target);
            return;
        }
        Engine::Log::Warn("Native message {} for an unknown object '{}'", message.method, message.target);
    });
}

} // namespace Vellox
