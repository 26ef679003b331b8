#pragma once
#include <spdlog/spdlog.h>

#include <string_view>

namespace Engine::Log {

/// Levels by the names the command line accepts: trace, debug, info, warn, error, critical, off.
bool SetLevel(std::string_view name);

template <class... A> void Trace(fmt::format_string<A...> f, A&&... a) { spdlog::trace(f, std::forward<A>(a)...); }
template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) { spdlog::debug(f, std::forward<A>(a)...); }
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { spdlog::info(f, std::forward<A>(a)...); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) { spdlog::warn(f, std::forward<A>(a)...); }
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { spdlog::error(f, std::forward<A>(a)...); }

} // namespace Engine::Log
