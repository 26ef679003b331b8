#pragma once
#include "game/presentation/IUIStateMachine.h"

namespace Vellox::Presentations {

// Where presentations find the interface state machine. Its owner installs a provider that
// returns the machine, creating it on first use (presentations subscribe during start-up,
// before the machine's own step).
class UIStateLink {
public:
    using Provider = IUIStateMachine* (*)();

    static void SetProvider(Provider provider) { provider_ = provider; }
    // The machine; std::logic_error naming `who` when no provider is installed or it has none.
    static IUIStateMachine& Machine(std::string_view who);
    static bool HasProvider() { return provider_ != nullptr; }

private:
    static inline Provider provider_ = nullptr;
};

} // namespace Vellox::Presentations
