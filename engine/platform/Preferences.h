#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Platform {

/// The persistent preferences store: 32-bit integers, floats and strings under case-sensitive string keys,
/// kept in memory and written by Save() to one JSON file, "prefs.json", in a folder (the user data folder).
///
/// Reading never fails: an absent key, or a key that holds a value of another type, yields the caller's
/// default. A Set replaces whatever the key held, whatever its type.
///
/// Saving is crash-safe: the new content goes to "prefs.json.tmp", is flushed and fsynced, and is renamed
/// over "prefs.json" only after the previous good "prefs.json" was copied (the same way) to
/// "prefs.json.bak". A crash at any point leaves a good main file or a good backup.
///
/// Loading (in the constructor): a missing file means defaults. A main file that is not valid JSON, is
/// truncated or has the wrong shape is renamed to "prefs.json.corrupt-N" (never deleted), reported in the
/// log with its name and the parser's position, and replaced by the backup, or by defaults when the backup
/// is bad too (a bad backup is set aside the same way). Leftover temporary files of an interrupted save are
/// removed. A main file that cannot be read at all (a folder, no permission) is left in place and reported once;
/// saves then go to the backup, so progress is kept. A corrupt backup beside a good main file is set aside
/// (and reported) before the first save replaces it. LastLoad() tells what happened.
///
/// Main thread only. The store does not watch the application: the runtime calls Save() on Main() when the
/// application pauses, loses focus and quits (cheap when nothing changed). Saves made during play use
/// SaveInBackground(): the same files, written by the store's own thread, so a frame never waits on the disk.
class Preferences {
public:
    /// Where the values of the last load came from.
    enum class Source { Defaults, MainFile, Backup };

    /// What the constructor found on disk.
    struct LoadReport {
        Source source = Source::Defaults;
        /// Files renamed aside because they were corrupt ("prefs.json.corrupt-1", ...).
        std::vector<std::filesystem::path> setAside;
        /// One line per problem met: the file, and the parser's position or the offending key.
        std::vector<std::string> problems;
    };

    /// The file name inside the folder.
    static constexpr std::string_view FileName = "prefs.json";

    /// Loads the store of `folder` (which need not exist yet; Save creates it).
    explicit Preferences(std::filesystem::path folder);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    /// Waits for the writer thread's last write.
    ~Preferences();

    /// The stored integer, or `defaultValue` when the key is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The stored float, or `defaultValue` when the key is absent or holds another type (an integer is not
    /// converted).
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The stored string, or `defaultValue` when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Store a value under `key`. Keys and strings must be valid UTF-8 (std::invalid_argument naming the
    /// key otherwise), since they must survive the JSON file unchanged.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes the key; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key (Save() then writes an empty store).
    void DeleteAll();
    /// Number of keys held.
    std::size_t Count() const { return values_.size(); }

    /// Writes the store to disk when it changed since the last load or save. Returns false, and logs the
    /// file and the system's reason, when it could not; the previous file is then left as it was and the
    /// changes stay pending for the next Save().
    /// Waits for a write handed to the writer thread first, so the files keep the order of the saves.
    bool Save();
    /// Encodes the changes and hands them to the store's writer thread, which writes them as Save() does;
    /// returns at once. A write that fails is logged, and its changes count as not written again (IsDirty),
    /// so the next save, or the one at pause or quit, writes them. False only when the values cannot be
    /// encoded. Writes handed over while one is under way are merged: the newest text is written.
    /// Builds without threads (the browser's) save at once.
    bool SaveInBackground();
    /// Returns once everything handed to the writer thread is on disk or has failed.
    void WaitForWrites();
    /// Whether there are changes not written yet (a failed background write counts).
    bool IsDirty() const;

    const std::filesystem::path& Folder() const { return folder_; }
    /// "<folder>/prefs.json".
    const std::filesystem::path& FilePath() const { return mainFile_; }
    /// "<folder>/prefs.json.bak".
    const std::filesystem::path& BackupPath() const { return backupFile_; }
    const LoadReport& LastLoad() const { return lastLoad_; }

    /// Opens the process-wide store of `folder` (the runtime does this at start-up). A store opened
    /// before is replaced without saving; unsaved changes of it are reported in the log.
    static Preferences& Open(std::filesystem::path folder);
    /// The process-wide store; throws std::logic_error when Open was not called.
    static Preferences& Main();
    static bool IsOpen() { return main_ != nullptr; }
    /// Drops the process-wide store without saving (the runtime saves first).
    static void Close();

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    template <class T> const T* Find(std::string_view key) const;
    template <class T> void Set(std::string_view key, T value);
    // The file's text into `out` (cleared first; its room is kept), laid out as a two-space indented
    // JSON document with its keys in order.
    static void Encode(const Values& values, std::string& out);
    // False with `problem` set when `text` is not a store file of this format.
    static bool Decode(std::string_view text, Values& values, std::string& problem);
    static bool DecodeDocument(std::string_view text, Values& values, std::string& problem);
    void Load();
    // Reads one file into values_; Missing, Loaded, Bad (set aside when corrupt) or Unreadable (left in place).
    enum class Attempt { Missing, Loaded, Bad, Unreadable };
    Attempt TryLoad(const std::filesystem::path& file);
    // Where the next save writes: the main file after keeping the previous one as backup, or the backup
    // alone when the main file cannot be read; Failed when neither is possible.
    enum class Target { Main, BackupOnly, Failed };
    Target KeepPreviousAsBackup();
    // Sets a corrupt backup aside before a save replaces it (once a run; later backups are our own).
    void CheckBackupBeforeReplacing();
    // The file work of a save, `text` being the encoded store (kept in written_ once it is the main file).
    // Runs on the writer thread, or on the main thread once that thread is idle: never on both.
    bool WriteFiles(const std::string& text);
    // The values into encoded_; false (logged) when they cannot be.
    bool EncodeValues();
    // Takes in a failed background write: its changes are pending again.
    void CollectWriterFailure();

    class Writer;
    std::unique_ptr<Writer> writer_;

    std::filesystem::path folder_;
    std::filesystem::path mainFile_;
    std::filesystem::path backupFile_;
    std::filesystem::path mainTemporary_;
    std::filesystem::path backupTemporary_;
    std::filesystem::path fileFolder_;
    Values values_;
    // Reused by every save: the new text, the previous main file, and what this store last wrote there
    // (a main file still holding it is known good without parsing it again).
    std::string encoded_;
    std::string previous_;
    std::string written_;
    bool dirty_ = false;
    bool backupChecked_ = false;
    bool reportedUnreadableMain_ = false;
    LoadReport lastLoad_;

    static inline std::unique_ptr<Preferences> main_;
};

} // namespace Engine::Platform
