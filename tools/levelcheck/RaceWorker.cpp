/*
 * Plays one race from start to finish in the current process and writes its record to a file. Play
 * prepares a private save folder, the level counter and the random seed before it boots the engine
 * and the game, then PlayBooted steps frames and polls the observer until the race is over.
 * Teardown runs in the opposite order: scene, engine, runtime, preferences, save folder.
 * Exceptions on the way become Failed records, and Main renames the finished file into place.
 */
#include "tools/levelcheck/RaceWorker.h"

#include "EngineSetup.h"
#include "GameSetup.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Random.h"
#include "game/core/Director.h"
#include "game/flow/CounterManager.h"
#include "game/generation/DataManager.h"
#include "game/generation/LevelData.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include <unistd.h>

namespace LevelCheck {

namespace {

namespace Game = Vellox::Application;
// Game time per frame, used both for the runtime's fixed step and for turning the time limits into
// frame counts.
constexpr float kStep = 1.0f / 60.0f;
// Seconds of game time the bootstrap may take before the race counts as failed.
constexpr float bootLimit = 30.0f;

// Where the save folder goes: the game syncs its saves to disk, which costs a race on a disk a
// third of its time, so memory-backed /dev/shm is preferred unless TMPDIR says otherwise.
std::filesystem::path SaveRoot()
{
    std::error_code ec;
    // A TMPDIR that is set skips this branch, and temp_directory_path() below then honours it.
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A save folder of this race alone, removed when the race is over.
class SaveFolder {
public:
    SaveFolder()
    {
        std::string pattern = (SaveRoot() / "es-levelcheck-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a save folder under " + pattern);
        path_ = pattern;
    }
    ~SaveFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string LoadedLevelName()
{
    const auto* level = Game::Managers::DataManager::GetCurrentLevelData();
    // An empty name matches no real level, so PlayBooted reports it as the wrong level.
    if (!level || !Engine::Resources::IsOpen()) return {};
    const std::string key = Engine::Resources::Instance().AssetKey(typeid(Game::Generation::LevelData), level);
    // Only the last part of the key is compared with the job: "GenerationData/Levels/Level.05"
    // gives "Level.05".
    const auto slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

RaceRecord PlayBooted(const RaceJob& job, Engine::Runtime& runtime)
{
    RaceObserver observer(job.limits);
    // A backstop for a race the observer does not end itself: twice the time limit plus 120 s, so
    // a limit of 180 s gives 480 s of game time, about 28800 frames.
    const long frameCap = static_cast<long>((2.0f * job.limits.timeLimit + 120.0f) / kStep);
    const long startCap = static_cast<long>(bootLimit / kStep);
    bool checkedLevel = false;
    for (long frame = 0; !observer.Done(); ++frame) {
        // Leaving the loop with checkedLevel still false leads to the start-up failure below.
        if (!checkedLevel && frame >= startCap) break;
        if (frame >= frameCap) {
            observer.Abandon("the race did not end within " + std::to_string(frameCap) + " frames");
            break;
        }
        runtime.Step(kStep);
        // The level is checked once, on the first frame after which the application counts as
        // started. A mismatch ends the race at once, before its figures could pass for those of
        // the requested level.
        if (!checkedLevel && Vellox::Directors::Director::IsApplicationStarted()) {
            checkedLevel = true;
            const std::string loaded = LoadedLevelName();
            if (loaded != job.level) {
                RaceRecord wrong;
                wrong.problem =
                    "level counter " + std::to_string(job.levelNumber) + " plays '" + loaded + "', not '" + job.level + "'";
                return wrong;
            }
        }
        observer.Poll();
    }
    if (!checkedLevel) {
        RaceRecord failed;
        failed.problem =
            "the game did not start within " + std::to_string(static_cast<int>(bootLimit)) + " s (its log says why)";
        return failed;
    }
    return observer.Record();
}

} // namespace

RaceRecord RaceWorker::Play(const RaceJob& job)
{
    RaceRecord record;
    try {
        SaveFolder saves;
        // The counter decides which level is played, so it has to be stored before the game boots.
        Engine::Platform::Preferences::Open(saves.Path())
            .SetInt(Game::Managers::CounterManager::levelStorageKey, job.levelNumber);
        Engine::Random::Seed(job.seed);
        {
            // This inner scope destroys the runtime before the preferences are closed and the save
            // folder is deleted.
            Engine::RuntimeOptions options;
            options.headless = true;
            options.fixedStep = kStep;
            Engine::Runtime runtime(options);
            // Caught here rather than by the outer handler, so that the scene and engine are still
            // taken down after a failed boot or race.
            try {
                ::App::InstallEngine(runtime, job.assets.string());
                ::App::InstallGame(runtime);
                record = PlayBooted(job, runtime);
            } catch (const std::exception& e) {
                record = RaceRecord{};
                record.problem = std::string("the game stopped: ") + e.what();
            }
            runtime.GetScene().Clear();
            ::App::ShutdownEngine();
        }
        Engine::Platform::Preferences::Close();
    } catch (const std::exception& e) {
        record = RaceRecord{};
        record.problem = std::string("the race could not start: ") + e.what();
    }
    // Stamped last, because the failure records above are made without them; the runner's Collect
    // rejects a record whose level, number or seed differs from its job.
    record.level = job.level;
    record.levelNumber = job.levelNumber;
    record.seed = job.seed;
    return record;
}

int RaceWorker::Main(const RaceJob& job, const std::filesystem::path& resultFile)
{
    Engine::Log::SetLevel("warn");
    const RaceRecord record = Play(job);
    // Written beside and renamed, so the runner never reads half a record.
    const std::filesystem::path partial = resultFile.string() + ".partial";
    {
        // The block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ToJson(record) << '\n';
        // On exit code 3 no result file is put in place, and the runner reports a process that
        // left no record.
        if (!out.flush()) return 3;
    }
    std::error_code ec;
    std::filesystem::rename(partial, resultFile, ec);
    return ec ? 3 : 0;
}

} // namespace LevelCheck
