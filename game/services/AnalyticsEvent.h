#pragma once
#include "engine/serialize/FieldVisitor.h"
#include "game/services/AnalyticsParameter.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vellox {

// A named custom event of the analytics catalogue.
class AnalyticsEvent {
public:
    std::string id;
    std::string name;
    std::string description;
    std::vector<AnalyticsParameter> parameters;

    void Fields(Engine::FieldVisitor& v);

    // KeyNotFoundError "Event parameter with name <b>…</b> did not found" when it has none of that name.
    void SetParameter(std::string_view parameterName, AnalyticsValue value);
    // KeyNotFoundError "Event with name <b>…</b> did not found" when it has none of that name.
    const AnalyticsValue& GetParameter(std::string_view parameterName) const;
};

} // namespace Vellox
