#pragma once

namespace Vellox::Application::Managers {

// Authoring aid: F5 in the window reads the settings, colour schemes, blocks and levels again from the
// asset folder and resets the level, so rebuilt assets can be looked at without a restart.
class AuthoringReload {
public:
    static void Initialize();
    static void Reload();

private:
    static void OnUpdate();

    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
