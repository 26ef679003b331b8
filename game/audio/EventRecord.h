#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <string>

namespace Vellox::Settings {

// One bus event named in an event asset; only validated records are bound.
struct EventRecord {
    std::int32_t eventID = -1;
    std::string name = "Enter event name";
    bool validated = false;
    bool editing = false;

    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("eventID", eventID);
        v.Field("name", name);
        v.Field("validated", validated);
        v.Field("editing", editing);
    }
};

} // namespace Vellox::Settings
