#include "game/presentation/ButtonEvent.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/ButtonHandlers.h"

#include "engine/platform/Log.h"

#include <exception>

namespace Vellox::Entities {

void ButtonCall::Fields(Engine::FieldVisitor& visitor)
{
    visitor.Field("target", target);
    visitor.Field("method", method);
}

// One faulty binding or listener is logged and skipped: the others still run, and so does the button's own
// press and release feedback after the call.
void ButtonEvent::Invoke(const std::string& owner) const
{
    for (const ButtonCall& call : calls) {
        try {
            if (!call.target)
                Engine::Log::Error("Button '{}' binds '{}' to no object", owner, call.method);
            else if (!ButtonHandlers::Invoke(*call.target, call.method))
                Engine::Log::Error("Button '{}': object '{}' has no operation '{}'", owner, call.target->Name(),
                                   call.method);
        } catch (const std::exception& e) {
            Engine::Log::Error("Button '{}': '{}' failed: {}", owner, call.method, e.what());
        }
    }
    // A listener may add or remove listeners: each runs from a copy, and new ones wait for the next gesture.
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
        const std::function<void()> listener = listeners[i];
        try {
            listener();
        } catch (const std::exception& e) {
            Engine::Log::Error("Button '{}': listener {} failed: {}", owner, i, e.what());
        }
    }
}

} // namespace Vellox::Entities
