#pragma once
// A scene with one canvas and helpers to build interface elements, shared by the ui and input tests.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace UiTest {

using Log = std::vector<std::string>;

/// Records every pointer event it receives as "<name>.<Event>".
class Recorder : public Engine::Component, public Engine::IPointerHandler {
public:
    Recorder(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void OnPointerDown(const Engine::PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const Engine::PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const Engine::PointerEvent& e) override { Note("Click", e); }
    void OnPointerEnter(const Engine::PointerEvent& e) override { Note("Enter", e); }
    void OnPointerExit(const Engine::PointerEvent& e) override { Note("Exit", e); }
    void OnPointerMove(const Engine::PointerEvent& e) override { Note("Move", e); }

    Engine::PointerEvent last;
    std::vector<Engine::PointerEvent> events;

private:
    void Note(const char* what, const Engine::PointerEvent& e)
    {
        log_->push_back(name_ + "." + what);
        last = e;
        events.push_back(e);
    }
    Log* log_;
    std::string name_;
};

struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

/// A live scene holding a canvas on a screen of the given size.
class UiScene {
public:
    explicit UiScene(glm::vec2 screen = {1080.0f, 1920.0f}, float match = 0.0f)
    {
        canvasObject = &scene.CreateObject("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetScreenSize(screen);
        canvas->SetMatchWidthOrHeight(match);
    }

    Engine::SceneObject& Element(const std::string& name, const Placement& p, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& o = scene.CreateObject(name, parent ? parent : canvasObject);
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(p.anchorMin, p.anchorMax);
        rect.SetPivot(p.pivot);
        rect.SetAnchoredPosition(p.position);
        rect.SetSizeDelta(p.size);
        return o;
    }

    /// An element with an image (a raycast target).
    Engine::SceneObject& ImageElement(const std::string& name, const Placement& p, Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& o = Element(name, p, parent);
        o.AddComponent<Engine::Image>();
        return o;
    }

    /// An image element that records its pointer events.
    Recorder& Button(const std::string& name, const Placement& p, Engine::SceneObject* parent = nullptr)
    {
        return ImageElement(name, p, parent).AddComponent<Recorder>(log, name);
    }

    Engine::Scene scene;
    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Log log;
};

/// A rectangle of the given canvas-space corners, as a Placement anchored at the bottom-left.
inline Placement At(glm::vec2 min, glm::vec2 size)
{
    return Placement{glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), min, size};
}

} // namespace UiTest
