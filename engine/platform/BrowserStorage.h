#pragma once

namespace Engine::Platform {

/// In the browser build, starts copying the user data folder to the page's persistent storage
/// (IndexedDB); the copy runs after the current frame. Elsewhere files are durable once written and
/// this does nothing.
void PersistBrowserStorage();

} // namespace Engine::Platform
