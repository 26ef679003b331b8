#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Vellox::Entities {

// Operations that templates bind to button gestures by name ("OnNextButtonClicked"). A class
// registers each such operation once, at start-up; a call names an object of the template and the
// operation, and runs on the first component of that object whose class has it.
class ButtonHandlers {
public:
    using Invoker = bool (*)(Engine::Component& component);

    // Registers `Method`, a member function without arguments of a component class, under `name`.
    template <auto Method> static void Register(std::string name)
    {
        using Class = typename MemberClass<decltype(Method)>::type;
        static_assert(std::is_base_of_v<Engine::Component, Class>, "handlers are operations of components");
        Add(std::move(name), [](Engine::Component& component) {
            auto* receiver = dynamic_cast<Class*>(&component);
            if (!receiver) return false;
            (receiver->*Method)();
            return true;
        });
    }

    // Runs the operation on `target`; false when no component of it has one of that name.
    static bool Invoke(Engine::SceneObject& target, std::string_view name);
    static bool IsRegistered(std::string_view name);

private:
    template <class M> struct MemberClass;
    template <class C> struct MemberClass<void (C::*)()> {
        using type = C;
    };

    static void Add(std::string name, Invoker invoker);
    static std::unordered_map<std::string, std::vector<Invoker>>& Table();
};

} // namespace Vellox::Entities
