// The preferences loader: any bytes as the save file load without an exception, and what loaded survives a
// save and a second load unchanged (the second save writes the very same file).
#include "fuzz/FuzzTargets.h"
#include "fuzz/QuietLog.h"

#include "engine/platform/Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Forces a save of whatever the store holds.
void SaveAll(Engine::Platform::Preferences& prefs)
{
    prefs.SetInt("fuzz.marker", 1);
    prefs.DeleteKey("fuzz.marker");
    if (!prefs.Save()) std::abort();
}

} // namespace

int Fuzz::Preferences(const std::uint8_t* data, std::size_t size)
{
    QuietLog();
    static const fs::path folder = fs::temp_directory_path() / ("es-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    Write(folder / "prefs.json", data, size);

    std::string first;
    {
        Engine::Platform::Preferences prefs(folder);
        SaveAll(prefs);
        first = Read(prefs.FilePath());
    }
    {
        Engine::Platform::Preferences again(folder);
        if (again.LastLoad().source != Engine::Platform::Preferences::Source::MainFile) std::abort();
        SaveAll(again);
        if (Read(again.FilePath()) != first) std::abort();
    }
    return 0;
}

ES_FUZZ_ENTRY(Fuzz::Preferences)
