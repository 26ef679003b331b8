/*
 * Answers how the device is connected through a replaceable binding, with 0 as the answer until
 * one is installed. Once installed, a query looks at the environment override first, then at the
 * value kept from browser events or at the machine's interfaces.
 */
#include "game/services/Internet.h"

#include "engine/platform/BrowserDevice.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Log.h"

#include <cstdlib>
#include <cstring>

namespace Vellox {

namespace {

// The browser's network as its events last told it.
int& BrowserReachability()
{
    static int reachability = 0;
    return reachability;
}

void FollowBrowser()
{
    // Seeded before the watch starts, so a query that comes before the first event already has an
    // answer.
    BrowserReachability() = Engine::Platform::Browser::Online() ? 2 : 0;
    Engine::Platform::Browser::WatchOnline([](bool online) {
        const int now = online ? 2 : 0;
        // A repeated event that changes nothing is dropped, so the log gets one line per change.
        if (now == BrowserReachability()) return;
        BrowserReachability() = now;
        Engine::Log::Info("Network: the browser went {}", online ? "online" : "offline");
    });
}

} // namespace

int Internet::GetReachability() { return getReachability ? getReachability() : 0; }

void Internet::Native::AddDependenciesMethods()
{
    const bool inPage = Engine::Platform::Browser::Present();
    if (inPage) FollowBrowser();
    getReachability = [inPage] {
        // Read again at each query; a value other than exactly "1" or "0" falls through to the
        // real state.
        const char* offline = std::getenv("ES_OFFLINE");
        if (offline && std::strcmp(offline, "1") == 0) return 0;
        if (offline && std::strcmp(offline, "0") == 0) return 2;
        return inPage ? BrowserReachability() : Engine::Platform::NetworkReachability();
    };
}

} // namespace Vellox
