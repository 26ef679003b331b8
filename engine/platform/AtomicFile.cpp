/*
 * Replaces, reads and sets aside files through POSIX calls, reporting failures as a FileResult
 * instead of throwing for them. Write fills a temporary file, forces it to disk and renames it
 * over the target, so a reader finds either the old content or the new. Each failing step before
 * or at the rename removes the temporary file and leaves the target alone.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Platform::Detail {
namespace {

FileResult Failure(std::string_view what, const std::filesystem::path& file, int error)
{
    FileResult result;
    result.ok = false;
    // ENOENT also arises when a folder on the path doesn't exist, so a failed Write can set this
    // too.
    result.missing = error == ENOENT;
    result.error = fmt::format("{} {}: {}", what, file.string(), std::strerror(error));
    return result;
}

bool WriteAll(int fd, std::string_view bytes)
{
    // A write may accept only part of the data, so the loop drops what was taken and continues
    // with the rest. EINTR means a signal came before anything was written, and the call is simply
    // repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::filesystem::path AtomicFile::FolderOf(const std::filesystem::path& file)
{
    auto parent = file.parent_path();
    // "saves/a.dat" gives "saves", while a bare "a.dat" gives "." because an empty path can't be
    // opened as a folder.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& file)
{
    auto temporary = file;
    temporary += ".tmp";
    return temporary;
}

FileResult AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes)
{
    return Write(file, TemporaryPath(file), FolderOf(file), bytes);
}

// The temporary path must be on the same file system as the target, since rename can't cross from
// one to another.
FileResult AtomicFile::Write(const std::filesystem::path& file, const std::filesystem::path& temporary,
                             const std::filesystem::path& folder, std::string_view bytes)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temporary, errno);

    if (!WriteAll(fd, bytes)) {
        // Saved first, because the close and unlink that follow may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure("cannot write", temporary, error);
    }
    // The data must be on disk before the rename makes it the real file.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure("cannot flush", temporary, error);
    }
    // Some file systems report a write error only at close, so it is checked before the rename.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot close", temporary, error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure(fmt::format("cannot rename {} to", temporary.string()), file, error);
    }

#ifdef __EMSCRIPTEN__
    // In the browser the file system lives in memory: durable means copied to the page's storage.
    (void)folder;
    PersistBrowserStorage();
#else
    // The rename is in place; syncing the folder only makes it durable sooner, so a failure is a warning.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        Log::Warn("Could not sync folder {} after writing {}: {}", folder.string(), file.filename().string(),
                  std::strerror(errno));
    if (dirFd >= 0) ::close(dirFd);
#endif
    return {};
}

FileResult AtomicFile::Read(const std::filesystem::path& file, std::string& bytes)
{
    // Cleared up front, so a failed open leaves it empty. A read error partway leaves the bytes
    // gathered so far, so check ok before using them.
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open", file, errno);

    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Failure("cannot read", file, error);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return {};
}

FileResult AtomicFile::SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo)
{
    for (int n = 1;; ++n) {
        auto candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
        // If the check itself fails, the name is tried and rename reports the problem.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
        if (::rename(file.c_str(), candidate.c_str()) != 0)
            return Failure(fmt::format("cannot rename {} to", file.string()), candidate, errno);
        movedTo = candidate;
        return {};
    }
}

} // namespace Engine::Platform::Detail
