#include "game/flow/StatesManager.h"

#include "game/core/Events.h"

namespace Vellox::Application::Managers {

void StatesManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    global = std::make_unique<Controllers::GameStateMachine>();
    // The interface state machine is created here, right after the global one, and its Update is
    // subscribed right after the global machine's.
    Vellox::Events::Update += Vellox::Event<>::Subscriber::Member<&Controllers::GameStateMachine::Update>(global.get());
    Vellox::Events::ApplicationStarted += Vellox::Event<>::Subscriber::Free(&StatesManager::OnApplicationStarted);
}

Controllers::GameStateMachine& StatesManager::globalStateMachine()
{
    Initialize();
    return *global;
}

void StatesManager::OnApplicationStarted() { globalStateMachine().ChangeState<Controllers::GameStateMachine::Menu>(); }

} // namespace Vellox::Application::Managers
