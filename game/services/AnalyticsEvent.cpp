/*
 * Reads catalogue events with their parameters and gives access to parameter values by name.
 * Loading takes two steps: Fields reads each value as plain text, then OnRead must run to turn
 * that text into a typed value. SetParameter later replaces the typed value and leaves the text
 * alone.
 */
#include "game/services/AnalyticsEvent.h"

#include "game/core/Errors.h"

#include <charconv>
#include <cstdlib>

namespace Vellox {

void AnalyticsParameter::Fields(Engine::FieldVisitor& v)
{
    v.Field("name", name);
    v.Field("description", description);
    v.Field("value", valueText_);
}

void AnalyticsParameter::OnRead()
{
    const std::string& t = valueText_;
    // Order decides the type: "12" becomes the integer 12, "12.5" a float, "12px" stays text, and
    // "True" is text because the boolean match is exact.
    if (t.empty())
        value = std::monostate{};
    else if (t == "true")
        value = true;
    else if (t == "false")
        value = false;
    else {
        std::int32_t i = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), i);
        // Both tests are needed: "12.5" parses as 12 without error but stops at the dot, and
        // "3000000000" overflows 32 bits; each then falls through to the float attempt.
        if (error == std::errc() && end == t.data() + t.size()) {
            value = i;
            return;
        }
        char* stop = nullptr;
        const float f = std::strtof(t.c_str(), &stop);
        if (stop == t.c_str() + t.size())
            value = f;
        else
            value = t;
    }
}

void AnalyticsEvent::Fields(Engine::FieldVisitor& v)
{
    v.Field("id", id);
    v.Field("name", name);
    v.Field("description", description);
    v.Field("parameters", parameters);
}

void AnalyticsEvent::SetParameter(std::string_view parameterName, AnalyticsValue value)
{
    for (AnalyticsParameter& p : parameters)
        if (p.name == parameterName) {
            // Replaces the value whatever type it held; only the first parameter of that name is
            // touched, and none is ever added.
            p.value = std::move(value);
            return;
        }
    throw KeyNotFoundError("Event parameter with name <b>" + std::string(parameterName) + "</b> did not found");
}

const AnalyticsValue& AnalyticsEvent::GetParameter(std::string_view parameterName) const
{
    for (const AnalyticsParameter& p : parameters)
        if (p.name == parameterName) return p.value;
    throw KeyNotFoundError("Event with name <b>" + std::string(parameterName) + "</b> did not found");
}

} // namespace Vellox
