/*
 * Turns a stored template and a list of values into the text shown by the object's label. Both
 * SetData overloads go through Fill, which works on a copy of the template and hands the result to
 * SetValue.
 */
#include "game/presentation/Text.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace Vellox::Entities {

void Text::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("parameter", parameter);
}

void Text::Awake()
{
    Node::Awake();
    // A template loaded with the fields wins; otherwise the label's own text becomes one.
    if (parameter.empty()) parameter = GetValue();
}

void Text::SetValue(std::string_view value)
{
    if (auto* label = Object().GetComponent<Engine::Text>()) label->SetText(value);
}

std::string Text::GetValue()
{
    auto* label = Object().GetComponent<Engine::Text>();
    return label ? label->GetText() : std::string();
}

void Text::SetText(std::string_view value)
{
    parameter = value;
    SetValue(parameter);
}

// Returns what is shown, so after SetData this is the filled text and not the template.
std::string Text::GetText() { return GetValue(); }

// Replaces every "{i}" of the template by format(i, out), i from 0 to count - 1, then shows it.
template <class Format> void Text::Fill(std::size_t count, Format&& format)
{
    // With "{0} of {1}" and the values 3 and 10, the passes give "3 of {1}" and then "3 of 10".
    filled_ = parameter;
    for (std::size_t i = 0; i < count; ++i) {
        char token[24];
        token[0] = '{';
        // The bound keeps one byte back for the closing brace; a 64-bit index needs 22 bytes with
        // both braces.
        const auto [end, error] = std::to_chars(token + 1, token + sizeof(token) - 1, i);
        (void)error;
        *end = '}';
        const std::string_view placeholder(token, static_cast<std::size_t>(end + 1 - token));
        const std::string_view value = format(i);
        // Resumes after the inserted value, so a value containing its own placeholder cannot loop
        // for ever.
        for (std::size_t at = filled_.find(placeholder); at != std::string::npos;
             at = filled_.find(placeholder, at + value.size()))
            filled_.replace(at, placeholder.size(), value);
    }
    SetValue(filled_);
}

void Text::SetData(std::span<const int> parameters)
{
    Fill(parameters.size(), [&](std::size_t i) -> std::string_view {
        char digits[16];
        const auto [end, error] = std::to_chars(digits, digits + sizeof(digits), parameters[i]);
        (void)error;
        // Held in a member because the returned view must outlive the local digits; the next call
        // overwrites it.
        number_.assign(digits, end);
        return number_;
    });
}

void Text::SetData(std::span<const std::string> parameters)
{
    Fill(parameters.size(), [&](std::size_t i) -> std::string_view { return parameters[i]; });
}

} // namespace Vellox::Entities
