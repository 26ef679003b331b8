/*
 * Connects the game to the services of the page it runs in, in both directions. Calls go out
 * through small script functions that answer at once with 1 or 0. Later answers come back through
 * exported C functions, which find their callback in a function-local static: one for a share, one
 * for the online watcher. The page can also call a bridge method, by filling a shared buffer and
 * then asking for the call. Without Emscripten the functions just return false.
 */
#include "engine/platform/BrowserDevice.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Log.h"

#include <exception>

#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, es_browser_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) return 0;
    var ms = [];
    for (var i = 0; i < count; i++) ms.push(HEAP32[(pattern >> 2) + i]);
    return navigator.vibrate(ms) ? 1 : 0;
});
EM_JS(int, es_browser_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
// With noopener, window.open returns null even when the tab opens, so null has to count as success
// here.
EM_JS(int, es_browser_open, (const char* address), {
    // A new tab that cannot reach back into the game's page.
    return window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer') !== undefined ? 1 : 0;
});
// A result of 1 promises one later call of es_browser_share_done; 0 means that no answer will
// come.
EM_JS(int, es_browser_share, (const char* text), {
    var value = UTF8ToString(text);
    var done = function (ok) { Module['_es_browser_share_done'](ok ? 1 : 0); };
    if (navigator.share) {
        // A share sheet that the player dismisses rejects the promise and so arrives as false.
        navigator.share({ text: value }).then(function () { done(true); }, function () { done(false); });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).then(function () { done(true); }, function () { done(false); });
        return 1;
    }
    return 0;
});
EM_JS(int, es_browser_online, (), { return navigator.onLine ? 1 : 0; });
// The flag keeps repeated calls from adding listeners, which would report each change several
// times.
EM_JS(void, es_browser_watch_online, (), {
    if (Module['esWatchingOnline']) return;
    Module['esWatchingOnline'] = true;
    var tell = function () { Module['_es_browser_online_changed'](navigator.onLine ? 1 : 0); };
    window.addEventListener('online', tell);
    window.addEventListener('offline', tell);
});
// clang-format on
#endif

namespace Engine::Platform::Browser {

#ifdef __EMSCRIPTEN__
namespace {
std::function<void(bool)>& PendingShare()
{
    static std::function<void(bool)> pending;
    return pending;
}
std::function<void(bool)>& OnlineWatcher()
{
    static std::function<void(bool)> watcher;
    return watcher;
}
} // namespace
#endif

#ifdef __EMSCRIPTEN__
bool Present() { return true; }
bool Vibrate(std::span<const int> patternMs)
{
    // The script copies the numbers during the call, so the span need not outlive it.
    return es_browser_vibrate(patternMs.data(), static_cast<int>(patternMs.size())) != 0;
}
bool CanVibrate() { return es_browser_can_vibrate() != 0; }
bool OpenPage(std::string_view address)
{
    if (!IsWebAddress(address)) {
        Log::Warn("Not a web address, not opened: '{}'", std::string(address.substr(0, 160)));
        return false;
    }
    // The copy supplies the terminating zero that UTF8ToString looks for and a string_view does
    // not promise.
    return es_browser_open(std::string(address).c_str()) != 0;
}
bool Share(std::string_view text, std::function<void(bool)> done)
{
    // Stored before the script runs, so the answer finds it, and dropped again below when nothing
    // was started.
    PendingShare() = std::move(done);
    if (es_browser_share(std::string(text).c_str()) != 0) return true;
    PendingShare() = nullptr;
    return false;
}
bool Online() { return es_browser_online() != 0; }
bool WatchOnline(std::function<void(bool)> changed)
{
    // Passing nullptr leaves the page's listeners in place; es_browser_online_changed then finds
    // an empty function and does nothing.
    OnlineWatcher() = std::move(changed);
    es_browser_watch_online();
    return true;
}
#else
bool Present() { return false; }
bool Vibrate(std::span<const int>) { return false; }
bool CanVibrate() { return false; }
bool OpenPage(std::string_view) { return false; }
bool Share(std::string_view, std::function<void(bool)>) { return false; }
bool Online() { return false; }
bool WatchOnline(std::function<void(bool)>) { return false; }
#endif

} // namespace Engine::Platform::Browser

#ifdef __EMSCRIPTEN__
// The page answers a share here, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void es_browser_share_done(int ok)
{
    // Taken out and the slot cleared before the call, so `done` may start another share without
    // its new callback being wiped afterwards.
    auto done = std::move(Engine::Platform::Browser::PendingShare());
    Engine::Platform::Browser::PendingShare() = nullptr;
    if (done) done(ok != 0);
}

// The page's online and offline events land here.
extern "C" EMSCRIPTEN_KEEPALIVE void es_browser_online_changed(int online)
{
    if (auto& watcher = Engine::Platform::Browser::OnlineWatcher()) watcher(online != 0);
}

// The page's scripts reach the platform classes on the bridge here, as the game does: the page writes
// "class\0method\0argument" into the buffer it asked for, then calls. 1: called, 0: no such method,
// -1: the method failed (logged).
namespace {
std::string& PageCallBuffer()
{
    static std::string buffer;
    return buffer;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* es_browser_call_buffer(int size)
{
    // A negative size counts as zero. The returned address holds until the next request for a
    // buffer or the next es_browser_call.
    PageCallBuffer().assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    return PageCallBuffer().data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int es_browser_call()
{
    // Emptying the shared buffer first lets the called method lead to another page call without
    // disturbing this text.
    const std::string text = std::move(PageCallBuffer());
    PageCallBuffer().clear();
    const std::size_t first = text.find('\0');
    // Without a first separator, first + 1 would wrap to 0 and search from the start, so npos is
    // passed on instead.
    const std::size_t second = first == std::string::npos ? first : text.find('\0', first + 1);
    if (second == std::string::npos) return 0;
    const std::string className = text.substr(0, first);
    // For "A\0go\0x" the separators are at 1 and 4, so the method is the 4 - 1 - 1 = 2 characters
    // from position 2: "go".
    const std::string method = text.substr(first + 1, second - first - 1);
    std::string argument = text.substr(second + 1);
    argument = argument.substr(0, argument.find('\0'));
    try {
        const Engine::Platform::BridgeValue value(std::move(argument));
        // The method gets one string, even when it is empty. A method that returns none still
        // gives 1, since the optional then holds a value.
        return Engine::Platform::Bridge::Main().TryCall(className, method, {value}) ? 1 : 0;
    } catch (const std::exception& e) {
        Engine::Log::Warn("The page's call of {}.{} failed: {}", className, method, e.what());
        return -1;
    }
}
#endif
