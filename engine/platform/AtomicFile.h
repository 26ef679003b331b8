#pragma once
// Internal to engine/platform: POSIX file helpers behind crash-safe saves.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Platform::Detail {

// Outcome of a file operation; `error` names the file and the system's reason.
struct FileResult {
    bool ok = true;
    bool missing = false;
    std::string error;
};

class AtomicFile {
public:
    // The temporary file Write uses beside `file`.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& file);
    // Replaces `file` with `bytes`: writes the temporary file, flushes and fsyncs it, renames it over
    // `file`, then syncs the folder. On failure `file` is untouched and the temporary file is removed.
    static FileResult Write(const std::filesystem::path& file, std::string_view bytes);
    // The same with the temporary path and the folder worked out by the caller once (no path is built).
    static FileResult Write(const std::filesystem::path& file, const std::filesystem::path& temporary,
                            const std::filesystem::path& folder, std::string_view bytes);
    // The folder Write syncs after the rename: the file's parent, or "." for a bare name.
    static std::filesystem::path FolderOf(const std::filesystem::path& file);
    // The whole content of `file`; a missing file is reported with `missing` set and `ok` false.
    static FileResult Read(const std::filesystem::path& file, std::string& bytes);
    // Renames `file` to "<file>.corrupt-N" with the first N not yet taken; `movedTo` receives the name.
    static FileResult SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo);
};

} // namespace Engine::Platform::Detail
