/*
 * Starts one child process per race, keeps up to the allowed number of them going, and gathers
 * what each leaves behind. Run fills free slots through Spawn, polls the children without
 * blocking, kills those over the real-time limit and hands each ended one to Collect, which reads
 * its result file or, failing that, explains the loss from the exit status and the log. Result and
 * log files live in a work folder that lasts as long as the call to Run.
 */
#include "tools/levelcheck/RaceRunner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Spawn passes it on, so a race process sees the
// same environment as the runner, TMPDIR included.
extern char** environ;

namespace LevelCheck {

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tail(const std::string& text, std::size_t lines)
{
    std::size_t at = text.size();
    // Each count steps back over one newline, and the text after the last one found is returned:
    // two counts on "a\nb\nc" stop at index 1 and give "b\nc". A newline at the very end takes up
    // one of the counts. When the newlines run out first, the whole text is returned.
    while (lines-- > 0 && at > 0) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 1);
}

// A work folder for the records and logs of one run.
class WorkFolder {
public:
    WorkFolder()
    {
        // mkdtemp replaces the six X in place, so the pattern must be a writable string and holds
        // the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "es-levelcheck-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a work folder under " + pattern);
        path_ = pattern;
    }
    ~WorkFolder()
    {
        // The error_code overload reports a failed removal instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Running {
    // Position in both the job list and the record list; the running list itself shifts as races
    // end.
    std::size_t index = 0;
    pid_t pid = -1;
    Clock::time_point started;
    std::filesystem::path result;
    std::filesystem::path log;
    // Set once the wall limit has made Run send SIGKILL, so that Collect can tell this from a
    // crash.
    bool killed = false;
};

pid_t Spawn(const std::filesystem::path& exe, const std::vector<std::string>& args, const std::filesystem::path& log)
{
    std::vector<std::string> argv{exe.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // The pointers refer to the strings in argv, which must therefore stay alive and unchanged
    // until posix_spawn has returned.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    // The child carries these out in the order they were added: stdout has to be the log before
    // stderr is duplicated from it, or stderr would go to the runner's own output.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, exe.c_str(), &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, so errno is not consulted.
    if (error != 0) throw std::runtime_error("cannot start " + exe.string() + ": " + std::strerror(error));
    return pid;
}

RaceRecord Collect(const RaceJob& job, const Running& run, int status)
{
    std::error_code ec;
    // The result file is looked at before the exit status: a process that delivered its record and
    // then died while shutting down still counts as played.
    if (std::filesystem::exists(run.result, ec)) {
        try {
            RaceRecord record = ParseRecord(ReadText(run.result), run.result.string());
            // A mismatch throws into the handler below, so it comes back as a Failed record under
            // the job's own identity.
            if (record.level != job.level || record.seed != job.seed || record.levelNumber != job.levelNumber)
                throw std::runtime_error("the record is of " + record.level + " seed " + std::to_string(record.seed) +
                                         ", not of the race asked for");
            // A race that could not be played: what the game logged says why.
            if (record.outcome == Outcome::Failed) {
                const std::string tail = Tail(ReadText(run.log), 4);
                if (!tail.empty()) record.problem += "; its log ends:\n" + tail;
            }
            return record;
        } catch (const std::exception& e) {
            // The outcome is not set here or for a lost race below, because a fresh RaceRecord
            // already starts as Failed.
            RaceRecord bad;
            bad.problem = std::string("unreadable race record: ") + e.what();
            bad.level = job.level, bad.levelNumber = job.levelNumber, bad.seed = job.seed;
            return bad;
        }
    }
    RaceRecord lost;
    lost.level = job.level, lost.levelNumber = job.levelNumber, lost.seed = job.seed;
    // Tested before the signal, since a process killed by the runner also reads as having died of
    // a signal.
    if (run.killed)
        lost.problem = "the race process ran out of real time and was stopped";
    else if (WIFSIGNALED(status))
        lost.problem = "the race process died of signal " + std::to_string(WTERMSIG(status));
    else
        lost.problem = "the race process exited with " + std::to_string(WEXITSTATUS(status)) + " and no record";
    const std::string tail = Tail(ReadText(run.log), 6);
    if (!tail.empty()) lost.problem += "; its last lines:\n" + tail;
    return lost;
}

} // namespace

RaceRunner::RaceRunner(RunnerOptions options) : options_(std::move(options))
{
    // With no slot at all, the loop in Run would never start a race and never end.
    if (options_.jobs < 1) options_.jobs = 1;
}

std::vector<std::string> RaceRunner::WorkerArguments(const RaceJob& job, const std::filesystem::path& resultFile)
{
    auto number = [](double v) {
        char text[32];
        // 17 significant digits bring a double back exactly when the text is parsed.
        std::snprintf(text, sizeof text, "%.17g", v);
        return std::string(text);
    };
    return {"--worker",
            "--assets",
            job.assets.string(),
            "--level",
            job.level,
            "--level-number",
            std::to_string(job.levelNumber),
            "--seed",
            std::to_string(job.seed),
            "--time-limit",
            number(job.limits.timeLimit),
            "--stall",
            number(job.limits.stallTime),
            "--result",
            resultFile.string()};
}

std::vector<RaceRecord> RaceRunner::Run(const std::vector<RaceJob>& jobs, const Finished& finished)
{
    // Declared before the reaper and so destroyed after it: the children are dead before their
    // folder is removed.
    WorkFolder work;
    std::vector<RaceRecord> records(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    // Should starting or collecting a race throw, no race process is left behind.
    struct Reaper {
        std::vector<Running>& running;
        ~Reaper()
        {
            // Empty after a normal run. Otherwise each child is killed and then waited for, so
            // that none stays behind as a zombie.
            for (Running& run : running) {
                ::kill(run.pid, SIGKILL);
                int status = 0;
                ::waitpid(run.pid, &status, 0);
            }
        }
    } reaper{running};
    while (next < jobs.size() || !running.empty()) {
        // With 4 slots and 10 jobs, races 0 to 3 start at once and each later one waits for a slot
        // to come free.
        while (next < jobs.size() && static_cast<int>(running.size()) < options_.jobs) {
            Running run;
            run.index = next;
            run.result = work.Path() / ("race-" + std::to_string(next) + ".json");
            run.log = work.Path() / ("race-" + std::to_string(next) + ".log");
            run.pid = Spawn(options_.executable, WorkerArguments(jobs[next], run.result), run.log);
            run.started = Clock::now();
            running.push_back(std::move(run));
            ++next;
        }
        bool reaped = false;
        // The index moves on only past a race that is still running; erasing an ended one brings
        // the next into the same place.
        for (std::size_t i = 0; i < running.size();) {
            Running& run = running[i];
            int status = 0;
            // WNOHANG makes this return 0 at once for a child that is still running, so one long
            // race does not hold up the others.
            const pid_t done = ::waitpid(run.pid, &status, WNOHANG);
            if (done == 0 || (done < 0 && errno == EINTR)) {
                const double seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
                if (!run.killed && seconds > options_.wallLimit) {
                    ::kill(run.pid, SIGKILL);
                    // The race stays in the list after the kill; a later waitpid reaps it and
                    // passes it on to Collect. The flag also keeps the signal from being sent
                    // twice.
                    run.killed = true;
                }
                ++i;
                continue;
            }
            // Out of the running list first: its pid is reaped and may be reused.
            const Running ended = std::move(run);
            // From here on `run` no longer refers to the ended race, which is why the lines below
            // use the moved-out copy.
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            reaped = true;
            records[ended.index] = Collect(jobs[ended.index], ended, status);
            // Calls come in the order races end, not in job order, hence the index.
            if (finished) finished(ended.index, records[ended.index]);
        }
        // A pass that reaped something goes straight back to fill the free slot; only an idle pass
        // sleeps.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return records;
}

} // namespace LevelCheck
