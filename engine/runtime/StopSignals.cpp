#include "engine/runtime/StopSignals.h"

#include <atomic>
#include <csignal>

#include <unistd.h>

namespace Engine {
namespace {

// Signals reach the process, not an object: the flag is necessarily process-wide.
std::atomic<int> received{0};
std::atomic<bool> installed{false};

void OnStop(int signal)
{
    if (received.exchange(signal) != 0) {
        // Asked twice: the user means it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

void StopSignals::Install()
{
#ifndef __EMSCRIPTEN__
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

int StopSignals::Received() { return received.load(std::memory_order_relaxed); }

void StopSignals::Reset() { received.store(0); }

} // namespace Engine
