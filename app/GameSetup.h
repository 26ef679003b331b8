#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

/// Brings the framework and the game into the runtime ("events" and "director" first), then loads
/// the first scene, whose preloader starts the bootstrap.
void InstallGame(Engine::Runtime& runtime);

/// In a window, a failed start-up opens the error page (its close ends the run with exit code 1);
/// headless, or when the page cannot be shown, the run ends at once.
void InstallStartupFailurePage(Engine::Runtime& runtime, std::filesystem::path logFile);
/// Opens the error page for a start-up failure that escaped the bootstrap; false when it cannot be
/// shown (headless, no interface yet, or the page itself is missing): the caller then ends the run.
bool ShowStartupFailure(Engine::Runtime& runtime, const std::exception& error, const std::filesystem::path& logFile);
/// An offscreen run that is looked at (the screen tour): the house kit shows its interstitials and its
/// banner as it does in a window, and the tour may show its cross-promotion square.
void ShowHouseAdvertsOffscreen();
/// A counted run of races (--races) shows no interstitials, in a window or not: the same seed then plays
/// the same races headless, in a window and in the browser.
void LeaveOutInterstitials();

} // namespace App
