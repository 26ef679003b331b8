#pragma once
// Fuzz inputs make the readers warn on every run; the fuzzer's own output is what matters.
#include <spdlog/spdlog.h>

namespace Fuzz {

inline void QuietLog()
{
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)once;
}

} // namespace Fuzz
