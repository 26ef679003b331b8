#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Vellox {

// A parameter value: none, or any scalar.
using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

// One named parameter of a catalogue event; code sets its value before sending.
class AnalyticsParameter {
public:
    std::string name;
    std::string description;
    AnalyticsValue value;

    // The catalogue writes a value as text; it becomes a number or a boolean when it reads as one.
    void Fields(Engine::FieldVisitor& v);
    void OnRead();

private:
    std::string valueText_;
};

} // namespace Vellox
