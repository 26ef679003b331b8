#pragma once
#include "game/core/Director.h"

#include <vector>

namespace Engine {
class Runtime;
}

namespace Vellox {

class Events;

// Brings the framework into a runtime before the first scene: the hidden "events" and "director"
// objects, the delivery of native messages to "events", and the present modules' registration.
class Launcher {
public:
    // `initializationTypes` is the bootstrap's registry, in its documented order.
    static void Install(Engine::Runtime& runtime, std::vector<Directors::Director::InitializationType> initializationTypes);

    // Hands queued native messages to the "events" object; messages to other targets are logged.
    static void DeliverNativeMessages(Events& events);
};

} // namespace Vellox
