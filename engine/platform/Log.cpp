#include "engine/platform/Log.h"

namespace Engine::Log {

bool SetLevel(std::string_view name)
{
    const auto level = spdlog::level::from_str(std::string(name));
    // from_str answers "off" for anything it does not know; only accept "off" when asked for.
    if (level == spdlog::level::off && name != "off") return false;
    spdlog::set_level(level);
    return true;
}

} // namespace Engine::Log
