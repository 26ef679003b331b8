#pragma once
#include <string_view>

namespace Engine {

/// Parses a window size "WxH" (for example "540x960"; 'X' works too). False when it is not two positive
/// integers of at most 16384.
bool ParseWindowSize(std::string_view text, int& width, int& height);

} // namespace Engine
