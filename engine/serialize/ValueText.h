#pragma once
// Text forms of plain values, shared by the YAML reader and writer (internal to serialize).
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::ValueText {

/// true/false, yes/no, on/off in any letter case.
bool ParseBool(std::string_view text, bool& out);
/// Decimal (optional sign) within the 32-bit range; `outOfRange` tells a too large number apart.
bool ParseInt32(std::string_view text, std::int32_t& out, bool& outOfRange);
/// Decimal or exponent notation, also .inf, -.inf and .nan.
bool ParseFloat(std::string_view text, float& out);

/// The shortest text that reads back to the same float (".inf", "-.inf", ".nan" for the rest).
std::string FormatFloat(float value);

/// "#RRGGBB" or "#RRGGBBAA" into 8-bit channels (alpha 255 when absent).
bool ParseHexColor(std::string_view text, std::uint8_t rgba[4]);

} // namespace Engine::ValueText
