#pragma once
#include <functional>

namespace Vellox {

// The device's reachability: 0 not reachable, 1 through the carrier's data network, 2 a local network.
class Internet {
public:
    static inline std::function<int()> getReachability;

    // 0 without a binding.
    static int GetReachability();

    // The machine's network interfaces; in a page, what the browser's last online or offline event said
    // (told, never asked again). ES_OFFLINE=1 in the environment makes the device unreachable, ES_OFFLINE=0
    // reachable whatever the interfaces say.
    class Native {
    public:
        static void AddDependenciesMethods();
    };
};

} // namespace Vellox
