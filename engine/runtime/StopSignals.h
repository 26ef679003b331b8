#pragma once

namespace Engine {

/// SIGINT (Ctrl-C) and SIGTERM ask the frame loop to stop: the run ends after the current frame, the
/// application hears Quit and saves, and the process exits as after any other end of the run.
class StopSignals {
public:
    /// Installs the handlers (once; later calls do nothing). A second signal while stopping ends the
    /// process at once, so a stuck run can still be interrupted.
    static void Install();
    /// The signal received since Install, or 0.
    static int Received();
    /// Forgets a received signal (tests).
    static void Reset();
};

} // namespace Engine
