#pragma once

namespace Vellox::Managers {

// The device clock in whole seconds since 1970 (local time) as the timed give-aways read it; tests
// put a clock of their own in its place.
class DeviceClock {
public:
    using Source = int (*)();

    static int NowSeconds();
    // nullptr brings back the device clock.
    static void SetSource(Source clock) { source = clock; }

private:
    static inline Source source = nullptr;
};

} // namespace Vellox::Managers
