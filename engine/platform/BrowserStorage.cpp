#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

void PersistBrowserStorage()
{
#ifdef __EMSCRIPTEN__
    // The page's start-up script (web/pre.js) mounts the folder and coalesces overlapping copies.
    EM_ASM({
        if (Module['persistSaves']) Module['persistSaves']();
    });
#endif
}

} // namespace Engine::Platform
