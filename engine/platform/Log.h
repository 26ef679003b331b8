#pragma once
#include <spdlog/spdlog.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Log {

/// Levels by the names the command line accepts: trace, debug, info, warn, error, critical, off.
bool SetLevel(std::string_view name);

/// Warnings and errors go through a repeat limiter: a message that comes again while it keeps
/// recurring (within `RepeatWindowSeconds` of its last time, e.g. a fault every frame) is logged once,
/// then counted; the count is written when it comes back after a pause and at the end of the run
/// (`ReportRepeats`): "<message> ... and 2,729 more times".
inline constexpr double RepeatWindowSeconds = 2.0;
/// True when `text` at `level` should be written now (false: counted as a repeat).
bool Admit(spdlog::level::level_enum level, const std::string& text);
/// Writes the count of every message that was held back since it was last written, and forgets them.
void ReportRepeats();
/// How many times `text` was held back since it was last written (tests).
std::uint64_t HeldBack(const std::string& text);
/// "2,729".
std::string GroupedNumber(std::uint64_t value);

template <class... A> void Trace(fmt::format_string<A...> f, A&&... a) { spdlog::trace(f, std::forward<A>(a)...); }
template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a)
{
    if (!spdlog::should_log(spdlog::level::warn)) return;
    std::string text = fmt::format(f, std::forward<A>(a)...);
    if (Admit(spdlog::level::warn, text)) spdlog::warn("{}", text);
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a)
{
    if (!spdlog::should_log(spdlog::level::err)) return;
    std::string text = fmt::format(f, std::forward<A>(a)...);
    if (Admit(spdlog::level::err, text)) spdlog::error("{}", text);
}

} // namespace Engine::Log
