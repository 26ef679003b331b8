/*
 * Resolves the save folder by one of two routes: a given path is made absolute, normalised and
 * created, while SDL's path is used as returned. Both lose the trailing separator, and a failure
 * on either throws without trying the other.
 */
#include "engine/platform/UserDataFolder.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace Engine::Platform {
namespace {

// "/a/b/" has an empty filename, so its parent "/a/b" is taken; a bare root stops the loop, since
// its parent is itself.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path folder)
{
    while (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    return folder;
}

std::filesystem::path ExplicitFolder(const std::filesystem::path& given)
{
    if (given.empty()) throw UserDataFolderError("The user data folder given with --data-dir is empty");
    std::error_code ec;
    auto folder = std::filesystem::absolute(given, ec);
    if (ec) throw UserDataFolderError(fmt::format("Cannot resolve user data folder {}: {}", given.string(), ec.message()));
    // Normalising can itself leave a trailing separator ("/a/." becomes "/a/"), so the strip comes
    // after it.
    folder = WithoutTrailingSeparator(folder.lexically_normal());
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        throw UserDataFolderError(fmt::format("User data folder {} exists but is not a folder", folder.string()));
    // Returns false for a folder that already exists, so only the error code tells failure.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw UserDataFolderError(fmt::format("Cannot create user data folder {}: {}", folder.string(), ec.message()));
    return folder;
}

std::filesystem::path PlatformFolder()
{
    char* raw = SDL_GetPrefPath("Vellox", "ElasticSprint");
    if (!raw)
        throw UserDataFolderError(
            fmt::format("No user data folder: the platform has none for Vellox/ElasticSprint ({}); pass --data-dir DIR",
                        SDL_GetError()));
    std::filesystem::path folder(raw);
    // The path holds its own copy by now; SDL's buffer is the caller's to free.
    SDL_free(raw);
    return WithoutTrailingSeparator(folder);
}

} // namespace

std::filesystem::path UserDataFolder(const std::optional<std::filesystem::path>& dataDir)
{
    const auto folder = dataDir ? ExplicitFolder(*dataDir) : PlatformFolder();
    Log::Debug("User data folder: {}", folder.string());
    return folder;
}

} // namespace Engine::Platform
