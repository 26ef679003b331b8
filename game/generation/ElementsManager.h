#pragma once

namespace Vellox::Application::Managers {

// Empties every element pool (road pieces, coins, boosts, podiums, particles) when a level is reset.
class ElementsManager {
public:
    static void Initialize();
    static void OnReset();

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
