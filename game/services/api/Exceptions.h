#pragma once
#include "game/services/api/Task.h"

#include <string_view>

namespace Vellox::Api {

// Errors reported to the remote API.
class Exceptions {
public:
    // "exceptions.create" with the build id, the condition and the trace.
    static Task Create(std::string_view condition, std::string_view stackTrace);
};

} // namespace Vellox::Api
