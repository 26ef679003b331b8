#pragma once
#include "game/audio/EventRecord.h"

#include <vector>

namespace Vellox::Settings {

// Binds the bus events of its validated records to one argument-free reaction.
class BaseEventNode {
public:
    virtual ~BaseEventNode() = default;

    std::vector<EventRecord> events;

    // Fails with the event registry's not-found error for a validated name that is no bus event.
    virtual void Subscribe();
    // What happens when one of the events is raised.
    virtual void OnEvent() = 0;

    void Fields(Engine::FieldVisitor& v) { v.Field("events", events); }
};

} // namespace Vellox::Settings
