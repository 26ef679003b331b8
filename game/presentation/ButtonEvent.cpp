#include "game/presentation/ButtonEvent.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/ButtonHandlers.h"

#include <stdexcept>

namespace Vellox::Entities {

void ButtonCall::Fields(Engine::FieldVisitor& visitor)
{
    visitor.Field("target", target);
    visitor.Field("method", method);
}

void ButtonEvent::Invoke(const std::string& owner) const
{
    for (const ButtonCall& call : calls) {
        if (!call.target)
            throw std::runtime_error("Button '" + owner + "' binds '" + call.method + "' to no object");
        if (!ButtonHandlers::Invoke(*call.target, call.method))
            throw std::runtime_error("Button '" + owner + "': object '" + call.target->Name() + "' has no operation '" +
                                     call.method + "'");
    }
    // A listener may add or remove listeners: each runs from a copy, and new ones wait for the next gesture.
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
        const std::function<void()> listener = listeners[i];
        listener();
    }
}

} // namespace Vellox::Entities
