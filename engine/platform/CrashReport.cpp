#include "engine/platform/CrashReport.h"

// The browser has no signals to catch: a crash there ends up in its own console.
#ifndef __EMSCRIPTEN__
#include <csignal>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Engine::Platform {
#ifndef __EMSCRIPTEN__
namespace {

// Only what a signal handler may touch: a descriptor opened beforehand, and static storage.
int reportFd = -1;
alignas(16) char alternateStack[64 * 1024];

void WriteText(int fd, const char* text)
{
    if (fd < 0) return;
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void WriteNumber(int fd, int value)
{
    char digits[16];
    int i = static_cast<int>(sizeof digits) - 1;
    digits[i] = '\0';
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        digits[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && i > 0);
    WriteText(fd, digits + i);
}

const char* NameOf(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "a fatal signal";
    }
}

void Report(int fd, int signal, void* const* frames, int count)
{
    WriteText(fd, "\n*** Elastic Sprint crashed: fatal signal ");
    WriteNumber(fd, signal);
    WriteText(fd, " ");
    WriteText(fd, NameOf(signal));
    WriteText(fd, "\nBacktrace:\n");
    backtrace_symbols_fd(frames, count, fd);
    WriteText(fd, "*** end of crash report\n");
}

void OnFatal(int signal)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    Report(reportFd, signal, frames, count);
    Report(STDERR_FILENO, signal, frames, count);
    // The handler was reset on entry: the signal now ends the process (and leaves a core) as before.
    std::raise(signal);
}

} // namespace
#endif

void CrashReport::Install(const std::filesystem::path& logFile)
{
#ifndef __EMSCRIPTEN__
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const int previous = reportFd;
    reportFd = fd;
    if (previous >= 0) ::close(previous);

    // backtrace() loads its unwinder on first use, which must not happen inside the handler.
    void* warm[2];
    backtrace(warm, 2);

    // A stack overflow leaves no stack to run the handler on.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFatal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
#else
    (void)logFile;
#endif
}

} // namespace Engine::Platform
