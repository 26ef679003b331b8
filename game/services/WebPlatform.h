#pragma once
#include <span>

namespace Vellox {

// The browser's side of the platform classes on the bridge, over the desktop's: vibration through the
// page's vibrator, sharing through the share sheet or the clipboard. Pages open in a new tab and
// reachability follows the browser, below the bridge (engine/platform). Does nothing outside a page.
class WebPlatform {
public:
    // The page's own class on the bridge: "apiGet" asks the remote API (argument: the method, then one
    // key=value per line, unencoded) and logs the length of the answer.
    static constexpr const char* pageClassName = "com.vellox.web.Page";

    static void Register();
    // The vibration pattern (milliseconds on, off, on...) of a vibration style (Light, Medium, Heavy).
    static std::span<const int> PatternOf(int style);
};

} // namespace Vellox
