#pragma once
#include "game/flow/GameStateMachine.h"

#include <memory>

namespace Vellox::Application::Managers {

// Owns the process-wide state machines, drives them every frame and enters Menu at start.
class StatesManager {
public:
    static void Initialize();

    static Controllers::GameStateMachine& globalStateMachine();

private:
    static void OnApplicationStarted();

    static inline bool initialized = false;
    static inline std::unique_ptr<Controllers::GameStateMachine> global;
};

} // namespace Vellox::Application::Managers
