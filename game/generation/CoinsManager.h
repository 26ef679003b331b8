#pragma once
#include <vector>

namespace Vellox::Application::Generation {
class Coin;
class GenerationElement;
} // namespace Vellox::Application::Generation

namespace Vellox::Application::Managers {

// Starts the bouncing wave of every laid block's coins, row by row along the road.
class CoinsManager {
public:
    static void Initialize();
    static float delayBetweenEachCoin();

    static void OnBlockGenerated(const std::vector<Generation::GenerationElement*>& elements);

private:
    static inline bool initialized = false;
    // Reused for every block so that laying a block allocates nothing once warm.
    static inline std::vector<Generation::Coin*> coins;
};

} // namespace Vellox::Application::Managers
