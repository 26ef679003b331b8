/*
 * Maps an operation name to a list of invokers, one for each registered method, and runs a name on
 * a scene object by offering its components, in order, to those invokers until one accepts.
 */
#include "game/presentation/ButtonHandlers.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Vellox::Entities {

std::unordered_map<std::string, std::vector<ButtonHandlers::Invoker>>& ButtonHandlers::Table()
{
    // Built on first use, so a registration made from another file's static initializer finds it
    // constructed.
    static std::unordered_map<std::string, std::vector<Invoker>> table;
    return table;
}

void ButtonHandlers::Add(std::string name, Invoker invoker)
{
    std::vector<Invoker>& invokers = Table()[std::move(name)];
    // Registering the same method twice under one name yields the same function pointer and is
    // kept once.
    if (std::find(invokers.begin(), invokers.end(), invoker) == invokers.end()) invokers.push_back(invoker);
}

bool ButtonHandlers::Invoke(Engine::SceneObject& target, std::string_view name)
{
    const auto found = Table().find(std::string(name));
    if (found == Table().end()) return false;
    // Index loop: a handler may add components to the object.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        Engine::Component& component = *target.Components()[i];
        if (component.IsDestroyed()) continue;
        for (Invoker invoker : found->second)
            if (invoker(component)) return true;
    }
    return false;
}

bool ButtonHandlers::IsRegistered(std::string_view name) { return Table().contains(std::string(name)); }

} // namespace Vellox::Entities
