#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

#include <string>
#include <string_view>

namespace Engine {
class Runtime;
class SceneObject;
class Text;
class TypeRegistry;
} // namespace Engine

namespace Vellox::Application::Interface {

// The page a window shows when the game could not start: what failed, the file it is about and where
// the log is. It covers everything else and takes every touch; closing it (its button, Escape, Enter,
// the controller's A or B, or the window) ends the run with exit code 1. It uses nothing of the game's
// managers, which may be what failed.
class ErrorPage : public Engine::Component, public Engine::IPointerHandler {
public:
    static constexpr std::string_view templatePath = "Prefabs/UI/error-page";

    Engine::Text* message = nullptr;
    Engine::Text* file = nullptr;
    Engine::Text* log = nullptr;
    Engine::SceneObject* closeButton = nullptr;

    static void Register(Engine::TypeRegistry& types);
    // Instantiates the page over the scene of `runtime`; throws when its template cannot be loaded.
    static ErrorPage& Open(Engine::Runtime& runtime, const std::string& what, const std::string& fileName,
                           const std::string& logPath);
    // The open page, or nullptr.
    static ErrorPage* Current() { return current_; }

    void Fields(Engine::FieldVisitor& v) override;
    void Update() override;
    void OnPointerClick(const Engine::PointerEvent& e) override;
    void OnDestroyed() override;

    // Ends the run (exit code 1: the game did not start).
    void Close();

private:
    static inline ErrorPage* current_ = nullptr;
    Engine::Runtime* runtime_ = nullptr;
};

} // namespace Vellox::Application::Interface
