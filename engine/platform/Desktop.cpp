/*
 * Reaches the services of the desktop: web pages, clipboard, message boxes, network state and
 * notifications. Pages and notifications are opened by starting a helper program, either through
 * SpawnProcess or through a launcher that the caller passes in. An address must pass IsWebAddress
 * before it gets to a launcher. Clipboard and message boxes go through SDL and give up early when
 * its video subsystem is not running. In a page, the browser takes over opening addresses and
 * judging the network.
 */
#include "engine/platform/Desktop.h"

#include "engine/platform/BrowserDevice.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

extern char** environ;

namespace Engine::Platform {

namespace {

// RFC 3986: unreserved, reserved and the percent sign.
bool IsUrlCharacter(unsigned char c)
{
    if (std::isalnum(c)) return true;
    // strchr also finds the terminating zero of its list, so a zero character has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Addresses go to the log shortened, so a long one cannot flood it.
std::string ForLog(std::string_view address)
{
    std::string shown;
    for (const char c : address.substr(0, 160)) shown += (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    if (address.size() > 160) shown += "...";
    return shown;
}

bool OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Empty entries, as between the colons of "/usr/bin::/bin", are skipped and not taken as
        // the current directory.
        if (!dir.empty() && ::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
        // The last entry has no colon; npos + 1 would be 0, and the loop would repeat that entry
        // forever.
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

#if defined(__APPLE__)
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

} // namespace

// True means that the program was started, not that it succeeded; its exit status is not reported.
bool SpawnProcess(const std::vector<std::string>& argv)
{
#ifdef __EMSCRIPTEN__
    // A page cannot start programs.
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to the strings in `argv`, which outlive the spawn call. The cast only
    // fits the C signature, as the strings are not modified.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for a plain name and returns the error number itself, so the log
    // uses the result and not errno.
    const int result = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0) {
        Log::Warn("Could not start '{}': {}", argv[0], std::strerror(result));
        return false;
    }
    // Reaped in the background so the opener leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends the
        // thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

bool IsWebAddress(std::string_view address)
{
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Checks the whole address, so a space, a double quote or a control character anywhere refuses
    // it.
    for (const char c : address)
        if (!IsUrlCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

bool HasDesktopSession()
{
#if defined(__APPLE__)
    return true;
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no session.
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

bool OpenWebAddress(std::string_view address, const ProcessLauncher& launch)
{
    if (!IsWebAddress(address)) {
        Log::Warn("Refused to open '{}': only http and https addresses are opened", ForLog(address));
        return false;
    }
    // The address travels as one argument of its own, not as part of a command line.
    return launch({kOpener, std::string(address)});
}

bool OpenWebAddress(std::string_view address)
{
    // In a page the browser is the opener: a new tab.
    if (Browser::Present()) return Browser::OpenPage(address);
    // A bad address takes the other overload just to be refused and logged there, so that it gets
    // the same warning with or without a session.
    if (!IsWebAddress(address)) return OpenWebAddress(address, SpawnProcess);
    if (!HasDesktopSession()) {
        Log::Info("No desktop session to open '{}' in", ForLog(address));
        return false;
    }
    return OpenWebAddress(address, SpawnProcess);
}

bool SetClipboardText(std::string_view text)
{
    // SDL's clipboard belongs to the video subsystem, so without one there is nothing to write to.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warn("Clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string GetClipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();
    // Copied before SDL's own buffer is freed; a null result becomes an empty string.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

bool ShowMessageBox(std::string_view title, std::string_view message)
{
    if (!HasDesktopSession() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const std::string t(title), m(message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) != 0) {
        Log::Warn("Message box: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Returns 0 for no network, 1 for a mobile connection only and 2 for any other. The browser branch
// does not tell mobile apart, so being online there gives 2.
int NetworkReachability()
{
#ifdef __EMSCRIPTEN__
    return Browser::Online() ? 2 : 0;
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return 0;
    int best = 0;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address is listed with a null ifa_addr.
        if (!i->ifa_addr || !i->ifa_name) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        // The loopback interface is up even without a network, so counting it would hide being
        // offline.
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        const std::string_view name(i->ifa_name);
        const bool mobile = name.starts_with("ww") || name.starts_with("ppp") || name.starts_with("rmnet");
        // The best interface wins: "wwan0" alone gives 1, and "wlan0" beside it raises the result
        // to 2.
        best = std::max(best, mobile ? 1 : 2);
    }
    ::freeifaddrs(list);
    return best;
#endif
}

// Needs both a session bus to carry the notification and the program that sends it; an empty bus
// address counts as none.
bool HasNotificationService()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus && OnPath("notify-send");
}

bool SendDesktopNotification(std::string_view title, std::string_view text, const ProcessLauncher& launch)
{
    // "--" ends the options, so a text that starts with a dash stays text.
    return launch({"notify-send", "--", std::string(title), std::string(text)});
}

} // namespace Engine::Platform
