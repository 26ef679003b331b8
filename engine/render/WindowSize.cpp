/*
 * Splits the text at its first 'x' or 'X' and writes the outputs only once both halves pass.
 */
#include "engine/render/WindowSize.h"

#include <charconv>

namespace Engine {

bool ParseWindowSize(std::string_view text, int& width, int& height)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    const auto a = text.substr(0, x), b = text.substr(x + 1);
    const auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
    const auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
    // from_chars stops at the first character it cannot use, so "540x960x2" reads 960, leaves "x2"
    // over and is refused.
    if (a.empty() || b.empty() || ra.ec != std::errc() || ra.ptr != a.data() + a.size() || rb.ec != std::errc() ||
        rb.ptr != b.data() + b.size())
        return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

} // namespace Engine
