#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

/// Starts a program with the given arguments (argv[0] is looked up on PATH), directly and never through a
/// shell, without waiting for it. Returns whether it could be started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;

/// The default launcher: posix_spawnp, the child reaped so it leaves no zombie.
bool SpawnProcess(const std::vector<std::string>& argv);

/// Whether `address` is an absolute http or https address with a host, made only of characters a URL
/// allows (no spaces, quotes, back-ticks, pipes, angle brackets, backslashes or control characters).
bool IsWebAddress(std::string_view address);

/// Whether a desktop session runs (a display to open windows on).
bool HasDesktopSession();

/// Opens a web address in the desktop's browser: the desktop's opener ("xdg-open", "open" on macOS) is
/// started with the address as its one argument. Anything but a web address is refused and logged, and so
/// is an address when there is no desktop session (the default launcher only). Returns whether the opener
/// was started.
bool OpenWebAddress(std::string_view address);
bool OpenWebAddress(std::string_view address, const ProcessLauncher& launch);

/// The system clipboard (needs the video subsystem); false when it could not be set.
bool SetClipboardText(std::string_view text);
std::string GetClipboardText();

/// A native message box with an OK button, shown when a desktop session and the video subsystem exist;
/// false (nothing shown) otherwise.
bool ShowMessageBox(std::string_view title, std::string_view message);

/// What the machine's network interfaces offer: 0 nothing but loopback, 1 a mobile data link (wwan, ppp,
/// rmnet), 2 another network (ethernet, wireless).
int NetworkReachability();

/// Whether a desktop notification service can be reached (a session bus and "notify-send" on PATH).
bool HasNotificationService();
/// Shows a desktop notification through "notify-send" (started directly, no shell); false when none runs.
bool SendDesktopNotification(std::string_view title, std::string_view text, const ProcessLauncher& launch = SpawnProcess);

} // namespace Engine::Platform
