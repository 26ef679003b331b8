#pragma once
// Test helper: runs the game's executable as a child process, reading what it prints, with a time limit.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace AppTest {

class GameProcess {
public:
    // Starts ES_GAME with `args`; `unset` names environment variables the child must not see.
    explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset = {})
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            for (const auto& name : unset) ::unsetenv(name.c_str());
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            std::vector<char*> argv;
            const char* game = std::getenv("ES_GAME");
            argv.push_back(const_cast<char*>(game ? game : "elastic-sprint"));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~GameProcess()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until `text` appears or `seconds` pass; whether it appeared.
    bool WaitFor(const std::string& text, double seconds)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (output_.find(text) == std::string::npos) {
            if (Clock::now() > until || !Pump(50)) return output_.find(text) != std::string::npos;
        }
        return true;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // Waits for the end; the exit status as waitpid gives it, or -1 after `seconds` (the child is then killed).
    int Wait(double seconds)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            Pump(20);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                while (Pump(0)) {
                }
                status_ = status;
                return status;
            }
            if (Clock::now() > until) return -1;
        }
    }
    // The exit code of a child that exited, or -1 (killed by a signal, or still running).
    int ExitCode(double seconds)
    {
        const int status = Wait(seconds);
        return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return output_; }

private:
    using Clock = std::chrono::steady_clock;

    // Reads what is there (waiting up to `ms`); false once the pipe is closed.
    bool Pump(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
        return n != 0;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string output_;
};

} // namespace AppTest
