#include "game/services/Internet.h"

#include "engine/platform/Desktop.h"

#include <cstdlib>
#include <cstring>

namespace Vellox {

int Internet::GetReachability() { return getReachability ? getReachability() : 0; }

void Internet::Native::AddDependenciesMethods()
{
    getReachability = [] {
        const char* offline = std::getenv("ES_OFFLINE");
        if (offline && std::strcmp(offline, "1") == 0) return 0;
        if (offline && std::strcmp(offline, "0") == 0) return 2;
        return Engine::Platform::NetworkReachability();
    };
}

} // namespace Vellox
