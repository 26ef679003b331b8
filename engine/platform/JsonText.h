#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Platform {

/// A JSON text that cannot be read: bad syntax, a number beyond a double, nesting past the limit. The message
/// names the line and column (1-based) of the fault and never quotes more than a short excerpt of the text.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one way outside JSON text (saves, remote parameters, responses) is parsed: nesting is bounded before the
/// parser runs, and every parser failure comes out as JsonTextError.
class JsonText {
public:
    /// Deeper than any file we write, shallow enough for every recursive walk over the tree.
    static constexpr int MaxDepth = 64;

    static nlohmann::json Parse(std::string_view text, int maxDepth = MaxDepth);
    /// `text` cut to `maxBytes` (at a character boundary) with the full length noted, for log lines.
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 64);
    /// A short description of `value` for messages: a scalar's text (cut), or the kind and size of a container.
    static std::string Describe(const nlohmann::json& value, std::size_t maxBytes = 64);
};

} // namespace Engine::Platform
