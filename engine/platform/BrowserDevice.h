#pragma once
#include <functional>
#include <span>
#include <string_view>

// The phone's services as a browser offers them to the page. Outside the browser build each reports that
// it is not there and does nothing.
namespace Engine::Platform::Browser {

/// Whether the game runs in a page.
bool Present();
/// Vibrates with a pattern of milliseconds (on, off, on...); false when the browser cannot vibrate.
bool Vibrate(std::span<const int> patternMs);
bool CanVibrate();
/// Opens an http or https address in a new tab; anything else is refused (and logged).
bool OpenPage(std::string_view address);
/// Offers text to the system's share sheet where the browser has one, else copies it to the clipboard.
/// `done` hears later, from the page, whether it went out; false when neither exists (done is not called).
bool Share(std::string_view text, std::function<void(bool)> done);
/// The browser's own idea of the network (navigator.onLine).
bool Online();
/// Calls `changed(online)` from the page's online and offline events, between frames, until replaced
/// (nullptr stops it). False outside a page.
bool WatchOnline(std::function<void(bool)> changed);

} // namespace Engine::Platform::Browser
