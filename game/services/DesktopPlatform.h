#pragma once
#include "engine/platform/Desktop.h"

#include <memory>

namespace Vellox {

class DesktopNotifications;

// The desktop's side of the platform classes "com.vellox.*" on the bridge: clipboard sharing, pages in
// the browser, reminders, message boxes and the build number.
class DesktopPlatform {
public:
    // Registers every platform class on the main bridge (again after a reset of the bridge).
    static void Register();
    // Starts the programs that open pages; tests replace it.
    static inline Engine::Platform::ProcessLauncher launcher;
    static DesktopNotifications& Reminders();

    // The address a page method opens, "" when the settings give no template for it.
    static std::string PageAddress(std::string_view method, std::string_view first, std::string_view second = {});
    // Opens a web address through the launcher (or the desktop's own one); refuses anything else.
    static bool Open(std::string_view address);
    // Whether a window is up (pages and message boxes need one).
    static bool Interactive();
};

} // namespace Vellox
