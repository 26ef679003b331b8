/*
 * Checks command line values before the program acts on them. The three validators plug into
 * CLI11, where an empty string means accepted and other text is the error message. SizeProblem
 * follows the same convention, but main calls it directly after parsing.
 */
#pragma once
// Checks of the command line's values, with messages that say what is wrong and what is allowed.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace App {

/// A whole number from `min` to `max`.
inline CLI::Validator WholeNumber(long long min, long long max)
{
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            // Parsing stops at the first character that does not fit, so "12x" leaves end before
            // the x and is refused. Blanks and a leading plus are refused too.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool digits = !text.empty() && end == text.data() + text.size();
            // On overflow from_chars still moves end past all the digits, so a number of thirty
            // digits is reported as out of range, not as malformed.
            if (error == std::errc::result_out_of_range && digits)
                return "'" + text + "' is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
            if (error != std::errc() || !digits) return "'" + text + "' is not a whole number";
            if (value < min || value > max)
                return "'" + text + "' is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
            return {};
        },
        "INT " + std::to_string(min) + ".." + std::to_string(max));
}

/// A whole number that fits 64 unsigned bits (the random seed).
inline CLI::Validator Seed()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool digits = !text.empty() && end == text.data() + text.size();
            const std::string range = "(0 to " + std::to_string(UINT64_MAX) + ")";
            if (error == std::errc::result_out_of_range && digits) return "'" + text + "' is out of range " + range;
            // An unsigned parse takes no minus sign, so "-5" would otherwise be called not a whole
            // number; a lone "-" still is.
            if (!text.empty() && text[0] == '-' && text.size() > 1) return "'" + text + "' is out of range " + range;
            if (error != std::errc() || !digits) return "'" + text + "' is not a whole number";
            return {};
        },
        "UINT64");
}

/// A finite number from `min` to `max`.
inline CLI::Validator Number(double min, double max)
{
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            char* end = nullptr;
            // strtod sets errno on a range error but never clears it, so an old ERANGE would
            // refuse a good value.
            errno = 0;
            const double value = std::strtod(text.c_str(), &end);
            // strtod also reads "nan" and "inf": the first is refused here, the second as out of
            // range below.
            if (text.empty() || end != text.c_str() + text.size() || std::isnan(value))
                return "'" + text + "' is not a number";
            if (errno == ERANGE || !std::isfinite(value) || value < min || value > max)
                return "'" + text + "' is out of range (" + CLI::detail::to_string(min) + " to " +
                       CLI::detail::to_string(max) + ")";
            return {};
        },
        "NUMBER");
}

/// Why a --size value is refused ("" when it is fine): not WxH, or beyond the limit.
inline std::string SizeProblem(const std::string& text, int limit)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return "'" + text + "' is not WxH (e.g. 540x960)";
    // With a limit of 16384, "540x960" passes, "540x20000" is beyond the limit and "0x960" is too
    // small. "540x960x2" splits at the first x, and its second part "960x2" is not a number.
    for (const std::string& part : {text.substr(0, x), text.substr(x + 1)}) {
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        const bool digits = !part.empty() && end == part.data() + part.size();
        if (!digits || (error != std::errc() && error != std::errc::result_out_of_range))
            return "'" + text + "' is not WxH with two whole numbers (e.g. 540x960)";
        if (error == std::errc::result_out_of_range || value > limit)
            return "'" + text + "' is beyond the limit of " + std::to_string(limit) + "x" + std::to_string(limit);
        if (value <= 0) return "'" + text + "' must have a width and a height of at least 1";
    }
    return {};
}

} // namespace App
