#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
class SceneObject;
} // namespace Engine

namespace Vellox::Entities {

// One call a template binds to a button gesture: an object of the template and the name of an
// operation registered with ButtonHandlers.
struct ButtonCall {
    Engine::SceneObject* target = nullptr;
    std::string method;

    void Fields(Engine::FieldVisitor& visitor);
};

// The callbacks of one gesture: the calls from the template, then those added in code.
class ButtonEvent {
public:
    std::vector<ButtonCall> calls;

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    // Runs every call, then every listener. A call whose target lacks the operation fails with a
    // message naming `owner`, the target and the operation.
    void Invoke(const std::string& owner) const;

private:
    std::vector<std::function<void()>> listeners;
};

} // namespace Vellox::Entities
