#pragma once

namespace Engine {
class Runtime;
}

namespace App {

/// Brings the framework and the game into the runtime ("events" and "director" first), then loads
/// the first scene, whose preloader starts the bootstrap.
void InstallGame(Engine::Runtime& runtime);

/// An offscreen run that is looked at (the screen tour): the house kit shows its interstitials and its
/// banner as it does in a window.
void ShowHouseAdvertsOffscreen();

} // namespace App
