#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace Engine::Platform {

/// Thrown when no user data folder can be had; the message names the folder and the reason.
class UserDataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder where the game keeps its saves, as an absolute path without a trailing separator.
/// With `dataDir` (the --data-dir value) that folder, created with its parents when missing; a folder
/// given explicitly that cannot be used is an error, never a silent switch to another place.
/// Without it, the platform's per-user folder for the game (SDL's pref path for "Vellox",
/// "ElasticSprint"; on a phone the app's private storage), created by SDL; SDL need not be initialised.
/// Throws UserDataFolderError when neither gives a usable folder.
std::filesystem::path UserDataFolder(const std::optional<std::filesystem::path>& dataDir = std::nullopt);

} // namespace Engine::Platform
