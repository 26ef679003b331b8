/*
 * Owns the global state machine and, if a factory was installed, the interface one, and drives
 * both from Update. The accessors call Initialize themselves, so the first caller builds the
 * machines, and the factory must be in place by then.
 */
#include "game/flow/StatesManager.h"

#include "game/core/FrameworkEvents.h"

#include <stdexcept>

namespace Vellox::Application::Managers {

void StatesManager::Initialize()
{
    if (initialized) return;
    // Set before anything is built, so a factory that calls back into an accessor does not start a
    // second build.
    initialized = true;
    global = std::make_unique<Controllers::GameStateMachine>();
    // Built right after the global machine, so its handlers on the global states come first.
    if (uiFactory) ui = uiFactory(*global);
    // The subscriptions hold plain pointers, so the machines must not be replaced or destroyed
    // while Update can still be raised.
    Vellox::Events::Update += Vellox::Event<>::Subscriber::Member<&Controllers::GameStateMachine::Update>(global.get());
    if (ui) Vellox::Events::Update += Vellox::Event<>::Subscriber::Member<&Presentations::IUIStateMachine::Update>(ui.get());
    Vellox::Events::ApplicationStarted += Vellox::Event<>::Subscriber::Free(&StatesManager::OnApplicationStarted);
}

Controllers::GameStateMachine& StatesManager::globalStateMachine()
{
    Initialize();
    return *global;
}

Presentations::IUIStateMachine& StatesManager::uiStateMachine()
{
    Initialize();
    if (!ui) throw std::logic_error("There is no interface state machine: no factory was installed before start-up");
    return *ui;
}

bool StatesManager::HasUIStateMachine()
{
    Initialize();
    return ui != nullptr;
}

void StatesManager::OnApplicationStarted() { globalStateMachine().ChangeState<Controllers::GameStateMachine::Menu>(); }

} // namespace Vellox::Application::Managers
