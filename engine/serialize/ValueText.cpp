/*
 * Converts bools, 32-bit integers, floats and hex colours between text and value. The parsers
 * return false on bad input and must use up the whole text, so "12px" is not read as 12 and
 * surrounding spaces are not skipped. Callers should use the output only after a true result.
 */
#include "engine/serialize/ValueText.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <version>

namespace Engine::ValueText {

namespace {
// Folds only the letters A to Z, so the result does not depend on the locale; other bytes must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool ParseBool(std::string_view text, bool& out)
{
    // The comma expression assigns the output first and then returns its second operand, true.
    for (std::string_view t : {"true", "yes", "on"})
        if (EqualsIgnoreCase(text, t)) return out = true, true;
    for (std::string_view f : {"false", "no", "off"})
        if (EqualsIgnoreCase(text, f)) return out = false, true;
    return false;
}

bool ParseInt32(std::string_view text, std::int32_t& out, bool& outOfRange)
{
    outOfRange = false;
    // from_chars does not accept a leading plus. Only one is removed, so "++5" still fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Parsing in 64 bits lets a number just past the limit be told from bad text: 2147483648
    // parses here, then fails the 32-bit test below and sets outOfRange.
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) return outOfRange = true, false;
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return outOfRange = true, false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParseFloat(std::string_view text, float& out)
{
    // The special words must be matched before the character filter below, which would refuse
    // their letters.
    if (EqualsIgnoreCase(text, ".inf") || EqualsIgnoreCase(text, "+.inf"))
        return out = std::numeric_limits<float>::infinity(), true;
    if (EqualsIgnoreCase(text, "-.inf")) return out = -std::numeric_limits<float>::infinity(), true;
    if (EqualsIgnoreCase(text, ".nan")) return out = std::numeric_limits<float>::quiet_NaN(), true;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // from_chars would read "inf"/"nan" words and hex digits; YAML numbers are plain decimals.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
    float value = 0.0f;
#if __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
#else
    // Without float from_chars (the browser's C++ library): strtof, which rounds the same way.
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
#endif
    out = value;
    return true;
}

std::string FormatFloat(float value)
{
    if (std::isnan(value)) return ".nan";
    if (std::isinf(value)) return value > 0 ? ".inf" : "-.inf";
#if __cpp_lib_to_chars >= 201611L
    // The shortest form of a float fits easily in 32 characters, so the conversion cannot run out
    // of room. 0.1f gives "0.1".
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    // to_chars writes no terminating zero; the end pointer gives the length.
    return std::string(buffer.data(), end);
#else
    return fmt::format("{}", value); // shortest text that reads back to the same float
#endif
}

// "#FF8000" gives 255, 128, 0 and alpha 255. A bad digit returns false after earlier channels may
// already have been written.
bool ParseHexColor(std::string_view text, std::uint8_t rgba[4])
{
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    rgba[3] = 255;
    // Seven characters run c from 0 to 2, nine from 0 to 3, so alpha is overwritten only when the
    // text holds it.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int hi = HexDigit(text[1 + c * 2]);
        const int lo = HexDigit(text[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        rgba[c] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

} // namespace Engine::ValueText
