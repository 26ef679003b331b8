#pragma once

namespace Engine {
class Runtime;
}

namespace App {

/// Brings the framework and the game into the runtime ("events" and "director" first), then loads
/// the first scene, whose preloader starts the bootstrap.
void InstallGame(Engine::Runtime& runtime);

} // namespace App
