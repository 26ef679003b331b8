/*
 * Keeps typed key-value settings in memory and saves them as JSON, with the previous file held as
 * a backup. Setters change values_ and mark the store dirty; a save encodes the values to one
 * text, keeps the current main file as backup and then replaces it. Loading tries the main file,
 * then the backup, then starts empty, and tries to set corrupt files aside. The values, the
 * encoded text and dirty_ belong to the calling thread, while the file state belongs to whichever
 * thread writes, so a direct save waits for the writer first.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Engine::Platform {
namespace {

using Json = nlohmann::json;
using Detail::AtomicFile;

// A float's bit pattern (memcpy: the browser's C++ library has no std::bit_cast).
std::uint32_t BitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Decode accepts only this number; a file with another version is treated as corrupt and set
// aside.
constexpr int formatVersion = 1;
constexpr std::string_view sectionInts = "ints";
constexpr std::string_view sectionFloats = "floats";
constexpr std::string_view sectionStrings = "strings";

// Checks text before it enters the store, because Encode copies these bytes unchanged and one bad
// string would make the parser refuse the whole file at the next load.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
            // U+00E9.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are what the JSON writer rejects.
        if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return false;
        if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return false;
        i += length;
    }
    return true;
}

bool ParseFloatBits(std::string_view text, float& value)
{
    // Takes the form Encode writes, 0x and eight hex digits; 0x7f800000 becomes positive infinity.
    if (text.size() != 10 || text.substr(0, 2) != "0x") return false;
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool ToFloat(const Json& number, float& value)
{
    const double wide = number.get<double>();
    // Half an ulp above the largest float: anything below rounds to it.
    constexpr double limit = 0x1.ffffffp127;
    if (!(std::fabs(wide) < limit)) return false;
    // Converting a double beyond FLT_MAX to float is undefined, so the narrow band up to the limit
    // is clamped instead.
    if (wide > FLT_MAX)
        value = FLT_MAX;
    else if (wide < -FLT_MAX)
        value = -FLT_MAX;
    else
        value = static_cast<float>(wide);
    return true;
}

} // namespace

Preferences::Preferences(std::filesystem::path folder)
    : folder_(std::move(folder)), mainFile_(folder_ / FileName), backupFile_(folder_ / (std::string(FileName) + ".bak")),
      mainTemporary_(AtomicFile::TemporaryPath(mainFile_)), backupTemporary_(AtomicFile::TemporaryPath(backupFile_)),
      fileFolder_(AtomicFile::FolderOf(mainFile_))
{
    Load();
}

template <class T> const T* Preferences::Find(std::string_view key) const
{
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    // get_if gives null for another type, so a key stored as a float looks absent to GetInt and
    // the default comes back.
    return std::get_if<T>(&found->second);
}

template <class T> void Preferences::Set(std::string_view key, T value)
{
    if (!IsValidUtf8(key)) throw std::invalid_argument("Preferences key is not valid UTF-8");
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), Value(std::move(value)));
        dirty_ = true;
        return;
    }
    if (const T* old = std::get_if<T>(&found->second)) {
        bool same = false;
        // Compares bits, not values: the same NaN set again counts as unchanged, while 0.0
        // replacing -0.0 counts as a change.
        if constexpr (std::is_same_v<T, float>)
            same = BitsOf(*old) == BitsOf(value);
        else
            same = *old == value;
        if (same) return;
    }
    // A value of another type replaces the old one, so a key lives in one section only, as Decode
    // demands.
    found->second = Value(std::move(value));
    dirty_ = true;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value)
{
    // The key has not been checked yet, so the message shows it only if it is valid itself.
    if (!IsValidUtf8(value))
        throw std::invalid_argument(fmt::format("Preferences value of key \"{}\" is not valid UTF-8",
                                                IsValidUtf8(key) ? JsonText::Excerpt(key) : std::string("?")));
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key)
{
    const auto found = values_.find(key);
    // dirty_ stays as it was when nothing is removed, which spares a needless save.
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void Preferences::DeleteAll()
{
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

namespace {

// Writes a JSON string, escaping quotes, backslashes and control characters. Bytes from 0x80 up
// pass through as UTF-8, which the setters have already checked.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte would be negative and look like
            // a control character.
            if (static_cast<unsigned char>(ch) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                const auto code = static_cast<unsigned char>(ch);
                out += "\\u00";
                out += hex[code >> 4];
                out += hex[code & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void AppendInt(std::string& out, std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The shortest text that reads back to the same double, always with a fraction or an exponent.
void AppendDouble(std::string& out, double value)
{
    // fmt rather than std::to_chars: the browser build's C++ library has no floating-point to_chars.
    char digits[40];
    const auto end = fmt::format_to_n(digits, sizeof digits, "{}", value).out;
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    out += text;
    // A whole number written as 2 becomes 2.0, so it reads back as a floating-point number.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

enum class Section { Ints, Floats, Strings };

} // namespace

// Makes one pass over the map for each section and keeps only the entries of that section's type.
// The text is built in the caller's buffer, whose room is reused from save to save.
void Preferences::Encode(const Values& values, std::string& out)
{
    out.clear();
    // Sections in key order, as "floats" < "ints" < "strings" < "version".
    out += "{\n";
    for (const Section section : {Section::Floats, Section::Ints, Section::Strings}) {
        const std::string_view name = section == Section::Floats ? sectionFloats
                                      : section == Section::Ints ? sectionInts
                                                                 : sectionStrings;
        out += "  ";
        AppendQuoted(out, name);
        out += ": {";
        bool first = true;
        for (const auto& [key, value] : values) {
            const auto* i = std::get_if<std::int32_t>(&value);
            const auto* f = std::get_if<float>(&value);
            const auto* text = std::get_if<std::string>(&value);
            if ((section == Section::Ints && !i) || (section == Section::Floats && !f) ||
                (section == Section::Strings && !text))
                continue;
            // The comma comes before each entry except the first, so none trails the last one.
            out += first ? "\n    " : ",\n    ";
            first = false;
            AppendQuoted(out, key);
            out += ": ";
            if (i) {
                AppendInt(out, *i);
            } else if (f) {
                // A float widened to double prints as the shortest text that reads back to the same bits.
                if (std::isfinite(*f)) {
                    // 0.1f is written as 0.10000000149011612, the shortest text for the widened
                    // double.
                    AppendDouble(out, static_cast<double>(*f));
                } else {
                    // Non-finite floats have no JSON number, so they are written as their bit pattern.
                    char bits[16];
                    const auto end = fmt::format_to_n(bits, sizeof bits, "0x{:08x}", BitsOf(*f)).out;
                    AppendQuoted(out, std::string_view(bits, static_cast<std::size_t>(end - bits)));
                }
            } else {
                AppendQuoted(out, *text);
            }
        }
        // An empty section still appears, as {}, since Decode rejects a file that lacks one.
        out += first ? "},\n" : "\n  },\n";
    }
    out += "  \"version\": ";
    AppendInt(out, formatVersion);
    out += "\n}\n";
}

bool Preferences::Decode(std::string_view text, Values& values, std::string& problem)
{
    // Whatever goes wrong in reading a file makes it a corrupt file, never an escaping exception.
    try {
        return DecodeDocument(text, values, problem);
    } catch (const std::exception& error) {
        values.clear();
        problem = JsonText::Excerpt(error.what(), 240);
        return false;
    }
}

// Checks the document step by step and stops at the first fault, naming it in problem. Entries
// read before the fault may remain in values, so callers use it only after a true result.
bool Preferences::DecodeDocument(std::string_view text, Values& values, std::string& problem)
{
    values.clear();
    Json document;
    try {
        document = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        problem = error.what();
        return false;
    }
    if (!document.is_object()) {
        problem = "the top level is not an object";
        return false;
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        problem = "\"version\" is missing or not an integer";
        return false;
    }
    if (version->get<std::int64_t>() != formatVersion) {
        problem = fmt::format("unsupported \"version\" {}", version->get<std::int64_t>());
        return false;
    }
    for (const std::string_view name : {sectionInts, sectionFloats, sectionStrings}) {
        const auto section = document.find(std::string(name));
        if (section == document.end() || !section->is_object()) {
            problem = fmt::format("\"{}\" is missing or not an object", name);
            return false;
        }
        for (const auto& [key, entry] : section->items()) {
            Value value;
            bool valid = false;
            if (name == sectionInts) {
                if (entry.is_number_integer()) {
                    const auto wide = entry.get<std::int64_t>();
                    // The parser stores non-negative integers as unsigned. They are compared
                    // unsigned because 18446744073709551615 read as a signed value would be -1 and
                    // pass the range test.
                    valid = entry.is_number_unsigned()
                                ? entry.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                : wide >= std::numeric_limits<std::int32_t>::min() &&
                                      wide <= std::numeric_limits<std::int32_t>::max();
                    if (valid) value = static_cast<std::int32_t>(wide);
                }
            } else if (name == sectionFloats) {
                float f = 0.0f;
                // Integers are accepted as floats; a string is accepted only as a bit pattern, the
                // form Encode uses for infinities and NaN.
                valid = entry.is_number() ? ToFloat(entry, f)
                                          : entry.is_string() && ParseFloatBits(entry.get_ref<const std::string&>(), f);
                if (valid) value = f;
            } else if (entry.is_string()) {
                value = entry.get<std::string>();
                valid = true;
            }
            if (!valid) {
                problem = fmt::format("\"{}\" of key \"{}\" is not a valid value: {}", name, JsonText::Excerpt(key),
                                      JsonText::Describe(entry));
                return false;
            }
            // Within one section the parser has already merged equal keys, so a clash here comes
            // from an earlier section.
            if (!values.emplace(key, std::move(value)).second) {
                problem = fmt::format("key \"{}\" appears in more than one section", JsonText::Excerpt(key));
                return false;
            }
        }
    }
    return true;
}

// Reads one file and tells four outcomes apart. Missing is normal and stays silent, Unreadable
// leaves the file in place, Bad means it was read but is corrupt, and only Loaded touches values_.
Preferences::Attempt Preferences::TryLoad(const std::filesystem::path& file)
{
    std::string text;
    const auto read = AtomicFile::Read(file, text);
    if (!read.ok) {
        if (read.missing) return Attempt::Missing;
        lastLoad_.problems.push_back(read.error);
        Log::Error("Preferences: {}", read.error);
        return Attempt::Unreadable;
    }
    Values values;
    std::string problem;
    if (Decode(text, values, problem)) {
        values_ = std::move(values);
        return Attempt::Loaded;
    }
    std::filesystem::path movedTo;
    // Kept under another name so that the next save does not destroy it and its content can still
    // be inspected.
    const auto aside = AtomicFile::SetAside(file, movedTo);
    std::string line;
    if (aside.ok) {
        lastLoad_.setAside.push_back(movedTo);
        line = fmt::format("{} is corrupt ({}); kept as {}", file.string(), problem, movedTo.filename().string());
    } else {
        line = fmt::format("{} is corrupt ({}) and could not be kept aside: {}", file.string(), problem, aside.error);
    }
    lastLoad_.problems.push_back(line);
    Log::Error("Preferences: {}", line);
    return Attempt::Bad;
}

void Preferences::Load()
{
    lastLoad_ = {};
    values_.clear();
    // An interrupted save leaves only its temporary file behind; the files it would have replaced are intact.
    for (const auto& temporary : {AtomicFile::TemporaryPath(mainFile_), AtomicFile::TemporaryPath(backupFile_)}) {
        std::error_code ec;
        if (std::filesystem::remove(temporary, ec))
            Log::Warn("Preferences: removed {} left by an interrupted save", temporary.string());
        else if (ec)
            Log::Warn("Preferences: cannot remove {}: {}", temporary.string(), ec.message());
    }

    const auto main = TryLoad(mainFile_);
    // The backup is not read when the main file is good; judging it is left to
    // CheckBackupBeforeReplacing at save time.
    if (main == Attempt::Loaded) {
        lastLoad_.source = Source::MainFile;
        dirty_ = false;
        return;
    }
    const auto backup = TryLoad(backupFile_);
    // TryLoad has judged the backup unless it could not be read; in that case the check is left
    // for the save that replaces it.
    backupChecked_ = backup != Attempt::Unreadable;
    if (backup == Attempt::Loaded) {
        lastLoad_.source = Source::Backup;
        // The next save writes a sound main file again.
        dirty_ = true;
        Log::Warn("Preferences: {} values restored from {}", values_.size(), backupFile_.string());
        return;
    }
    lastLoad_.source = Source::Defaults;
    values_.clear();
    // With both files missing this is a first run and there is nothing to write. If either existed
    // but was unusable, the store is dirty so that the next save writes a sound file.
    dirty_ = main != Attempt::Missing || backup != Attempt::Missing;
    if (dirty_) Log::Error("Preferences: no good file left in {}; starting from defaults", folder_.string());
}

void Preferences::CheckBackupBeforeReplacing()
{
    if (backupChecked_) return;
    // Set before the read, so the check is made once whatever comes out of it.
    backupChecked_ = true;
    std::string text;
    if (!AtomicFile::Read(backupFile_, text).ok) return;
    Values ignored;
    std::string problem;
    if (Decode(text, ignored, problem)) return;
    std::filesystem::path movedTo;
    const auto aside = AtomicFile::SetAside(backupFile_, movedTo);
    if (aside.ok)
        Log::Warn("Preferences: {} is corrupt ({}); kept as {} before the next backup replaces it", backupFile_.string(),
                  problem, movedTo.filename().string());
    else
        Log::Warn("Preferences: {} is corrupt ({}) and could not be kept aside: {}", backupFile_.string(), problem,
                  aside.error);
}

// Decides where the new text goes. Main means the old main file is absent, set aside or copied to
// the backup; BackupOnly means it exists but cannot be read; Failed means its content could not be
// kept, so the main file is not replaced.
Preferences::Target Preferences::KeepPreviousAsBackup()
{
    std::string& previous = previous_;
    const auto read = AtomicFile::Read(mainFile_, previous);
    if (!read.ok) {
        if (read.missing) return Target::Main;
        // Refusing to save would lose the whole run's progress; the backup is the next best place.
        if (!reportedUnreadableMain_) {
            reportedUnreadableMain_ = true;
            Log::Warn("Preferences: {}; saving to {} instead", read.error, backupFile_.string());
        }
        CheckBackupBeforeReplacing();
        return Target::BackupOnly;
    }
    Values ignored;
    std::string problem;
    // What this store wrote last is a good file; anything else is checked before it becomes the backup.
    const bool ours = !written_.empty() && previous == written_;
    if (!ours && !Decode(previous, ignored, problem)) {
        // Never overwrite a good backup with a bad file, nor destroy the bad file.
        std::filesystem::path movedTo;
        const auto aside = AtomicFile::SetAside(mainFile_, movedTo);
        if (!aside.ok) {
            Log::Error("Could not save preferences: {} is corrupt ({}) and could not be kept aside: {}", mainFile_.string(),
                       problem, aside.error);
            return Target::Failed;
        }
        Log::Error("Preferences: {} was corrupt ({}); kept as {}", mainFile_.string(), problem, movedTo.filename().string());
        // The backup is left alone because it may be the only good copy; the main file's name is
        // now free for the new text.
        return Target::Main;
    }
    CheckBackupBeforeReplacing();
    // Comes before the main file is replaced, so a failure here leaves the old main file as it
    // was.
    const auto written = AtomicFile::Write(backupFile_, backupTemporary_, fileFolder_, previous);
    if (!written.ok) {
        Log::Error("Could not save preferences: cannot keep the backup: {}", written.error);
        return Target::Failed;
    }
    return Target::Main;
}

// The store's writer thread: one text waiting, one being written. The file state it touches (previous_,
// written_, the backup checks) belongs to whoever writes, and the main thread writes only when this is idle.
class Preferences::Writer {
public:
    // The buffers get their room before the thread starts, and the thread starts last so that Run
    // finds the other members ready.
    Writer(Preferences& store, std::size_t room) : store_(store)
    {
        waiting_.reserve(room);
        current_.reserve(room);
        thread_ = std::thread([this] { Run(); });
    }
    ~Writer()
    {
        {
            std::lock_guard lock(mutex_);
            // A text still waiting is written before the thread ends, as Run returns only with
            // nothing waiting.
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Copies `text` into the waiting slot (a text still waiting is replaced: the new one holds it all).
    // Copies, not swaps: each buffer keeps its own room, so once warm no save allocates on either thread.
    void Hand(const std::string& text)
    {
        {
            std::lock_guard lock(mutex_);
            waiting_.assign(text);
            hasWaiting_ = true;
        }
        changed_.notify_all();
    }
    // Blocks until nothing waits and nothing is being written.
    void Drain()
    {
        std::unique_lock lock(mutex_);
        // Run clears hasWaiting_ and sets writing_ in one locked step, so there is no moment
        // between them when Drain could see both false.
        changed_.wait(lock, [this] { return !hasWaiting_ && !writing_; });
    }
    bool TakeFailure()
    {
        std::lock_guard lock(mutex_);
        // Reading clears the flag, so one failure makes the store dirty once.
        return std::exchange(failed_, false);
    }
    // Leaves the flag set, which lets the const IsDirty ask without consuming the failure.
    bool HasFailure() const
    {
        std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return hasWaiting_ || stop_; });
            if (!hasWaiting_) return;
            current_.assign(waiting_);
            hasWaiting_ = false;
            writing_ = true;
            // Released during the disk work, so Hand can replace the waiting text without blocking
            // on it.
            lock.unlock();
            const bool ok = store_.WriteFiles(current_);
            lock.lock();
            writing_ = false;
            if (!ok) failed_ = true;
            changed_.notify_all();
        }
    }

    Preferences& store_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string waiting_;
    std::string current_;
    bool hasWaiting_ = false;
    bool writing_ = false;
    bool failed_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// The writer goes first: it may still be using the members below.
Preferences::~Preferences() { writer_.reset(); }

// Runs on the writer thread or, with that idle, on the calling thread. It must not touch values_
// or dirty_, which the caller may be changing meanwhile; the outcome travels back as the return
// value.
bool Preferences::WriteFiles(const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        Log::Error("Could not save preferences: cannot create folder {}: {}", folder_.string(), ec.message());
        return false;
    }
    const Target target = KeepPreviousAsBackup();
    if (target == Target::Failed) return false;
    const bool toMain = target == Target::Main;
    const auto written =
        AtomicFile::Write(toMain ? mainFile_ : backupFile_, toMain ? mainTemporary_ : backupTemporary_, fileFolder_, text);
    if (!written.ok) {
        Log::Error("Could not save preferences: {}", written.error);
        return false;
    }
    // written_ describes the main file only. After a save to the backup it is emptied, so the next
    // main file that can be read is decoded before it is kept.
    if (toMain)
        written_.assign(text);
    else
        written_.clear();
    return true;
}

void Preferences::CollectWriterFailure()
{
    // Handing a text over has already cleared dirty_; a failed write brings it back so that the
    // next save tries again.
    if (writer_ && writer_->TakeFailure()) dirty_ = true;
}

void Preferences::WaitForWrites()
{
    if (!writer_) return;
    writer_->Drain();
    CollectWriterFailure();
}

bool Preferences::IsDirty() const { return dirty_ || (writer_ && writer_->HasFailure()); }

// Turns an exception such as a failed allocation into a logged false; both callers then return
// early and leave dirty_ set.
bool Preferences::EncodeValues()
{
    try {
        Encode(values_, encoded_);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not save preferences to {}: {}", mainFile_.string(), error.what());
        return false;
    }
}

bool Preferences::Save()
{
    // Comes before the dirty_ test for two reasons: a failed background write sets dirty_ again,
    // and WriteFiles may run here only while the writer is idle.
    WaitForWrites();
    if (!dirty_) return true;
    if (!EncodeValues()) return false;
    if (!WriteFiles(encoded_)) return false;
    dirty_ = false;
    return true;
}

// With a writer thread, true means the text was handed over or nothing had changed, not that it is
// on disk. A failure shows later through IsDirty or at the next save.
bool Preferences::SaveInBackground()
{
#ifdef __EMSCRIPTEN__
    return Save();
#else
    CollectWriterFailure();
    if (!dirty_) return true;
    if (!EncodeValues()) return false;
    if (!writer_) {
        // Room for the store to grow to twice its size before either thread asks for memory again.
        const std::size_t room = 2 * encoded_.size() + 1024;
        // Done before the writer exists, because these two buffers belong to it from then on. An
        // encoded text of 1500 bytes gives room for 4024.
        previous_.reserve(room);
        written_.reserve(room);
        writer_ = std::make_unique<Writer>(*this, room);
    }
    writer_->Hand(encoded_);
    dirty_ = false;
    return true;
#endif
}

Preferences& Preferences::Open(std::filesystem::path folder)
{
    // The new store reads its files while the old one still exists, so writes under way must
    // finish first.
    if (main_) main_->WaitForWrites();
    if (main_ && main_->IsDirty()) Log::Warn("Preferences of {} replaced with unsaved changes", main_->Folder().string());
    // The assignment destroys the old store, so references obtained earlier from Open or Main
    // become invalid. Its unsaved changes are reported above but not saved.
    main_ = std::make_unique<Preferences>(std::move(folder));
    return *main_;
}

Preferences& Preferences::Main()
{
    if (!main_) throw std::logic_error("Preferences::Main() called before Preferences::Open(folder)");
    return *main_;
}

void Preferences::Close()
{
    // Waiting first lets a failed background write show up in IsDirty, so the warning covers it
    // too. With no store open, Close does nothing.
    if (main_) main_->WaitForWrites();
    if (main_ && main_->IsDirty()) Log::Warn("Preferences of {} closed with unsaved changes", main_->Folder().string());
    main_.reset();
}

} // namespace Engine::Platform
