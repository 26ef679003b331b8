/*
 * Guards the JSON parser for text from outside. Parse first scans the raw text for excess nesting,
 * then parses it, and turns either failure into a JsonTextError with a position or a reason.
 * Excerpt and Describe keep quoted content short, and parser messages go through Excerpt as well.
 */
#include "engine/platform/JsonText.h"

#include <fmt/format.h>

namespace Engine::Platform {
namespace {

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

Position PositionOf(std::string_view text, std::size_t offset)
{
    Position p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

// The first offset where brackets outside strings open more than `maxDepth` levels, or npos.
std::size_t TooDeepAt(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // With maxDepth 2, the text [[[ is refused at offset 2.
            if (++depth > maxDepth) return i;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return std::string_view::npos;
}

std::string WithoutTag(const char* what)
{
    // "[json.exception.parse_error.101] parse error at line 1, column 12: ..." without the tag.
    std::string_view text(what);
    // The leading bracket is required because a bracket and a space may also occur inside a
    // message without a tag.
    if (const auto close = text.find("] "); close != std::string_view::npos && !text.empty() && text.front() == '[')
        text.remove_prefix(close + 2);
    return JsonText::Excerpt(text, 240);
}

} // namespace

nlohmann::json JsonText::Parse(std::string_view text, int maxDepth)
{
    if (const std::size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
        const Position p = PositionOf(text, at);
        throw JsonTextError(fmt::format("nested deeper than {} levels at line {}, column {}", maxDepth, p.line, p.column));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Number overflow and the like are not parse errors to the library, but they are to us.
        throw JsonTextError(WithoutTag(e.what()));
    }
}

std::string JsonText::Excerpt(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's start: a two-byte character cut at 1 gives 0.
    std::size_t cut = maxBytes;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

std::string JsonText::Describe(const nlohmann::json& value, std::size_t maxBytes)
{
    if (value.is_object()) return fmt::format("an object of {} members", value.size());
    if (value.is_array()) return fmt::format("a list of {} entries", value.size());
    // The replace handler keeps dump from throwing on invalid UTF-8.
    return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxBytes);
}

} // namespace Engine::Platform
