#pragma once
#include "game/flow/GameStateMachine.h"
#include "game/presentation/IUIStateMachine.h"

#include <memory>

namespace Vellox::Application::Managers {

// Owns the process-wide state machines, drives them every frame and enters Menu at start.
class StatesManager {
public:
    static void Initialize();

    static Controllers::GameStateMachine& globalStateMachine();

    // Makes the interface state machine over the global one; the interface installs it at start-up.
    using UIStateMachineFactory = std::unique_ptr<Presentations::IUIStateMachine> (*)(Controllers::GameStateMachine&);
    static void SetUIStateMachineFactory(UIStateMachineFactory factory) { uiFactory = factory; }
    // The interface state machine; std::logic_error when no factory was installed.
    static Presentations::IUIStateMachine& uiStateMachine();
    static bool HasUIStateMachine();

private:
    static void OnApplicationStarted();

    static inline bool initialized = false;
    static inline std::unique_ptr<Controllers::GameStateMachine> global;
    static inline UIStateMachineFactory uiFactory = nullptr;
    static inline std::unique_ptr<Presentations::IUIStateMachine> ui;
};

} // namespace Vellox::Application::Managers
