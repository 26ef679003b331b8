#pragma once
#include "engine/input/PointerAction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {

class Graphic;
class SceneObject;

/// Sends pointer events to the interface: each pointer is raycast through the root canvases,
/// topmost first (reverse drawing order). Graphics that are not raycast targets, that lie in a
/// canvas group with blocksRaycasts false, or that belong to inactive objects or disabled
/// components are passed over, so the pointer falls through to what lies beneath. The first
/// graphic that catches it blocks everything below; the event goes to the nearest object, from
/// that graphic up, with a live IPointerHandler component. Below a canvas group with
/// interactable false the pointer is caught but nothing receives events.
///
/// Positions are in canvas units of the main canvas. The interface module feeds the input
/// module's actions in the Input phase; tests may call the pointer operations directly.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The most recently created event system still alive, or nullptr.
    static EventSystem* Current();

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    /// The pointer is gone (a finger lifted, the mouse left the window): exit, and release a press.
    void PointerLeave(int pointerId);
    /// Applies one action of the input module (positions converted through the main canvas).
    void Feed(const PointerAction& action);
    /// Re-raycasts every present pointer (the interface may have moved beneath it): enter / exit.
    void Update();

    /// The topmost graphic catching a point, across the root canvases.
    UiHit Raycast(glm::vec2 position) const;
    /// The object that would receive events for a hit, or nullptr.
    static SceneObject* HandlerFor(const UiHit& hit);

    /// The object under the pointer that receives its events (nullptr when none or unknown id).
    SceneObject* Hovered(int pointerId) const;
    /// The object that received the pointer's Down while it is held, or nullptr.
    SceneObject* Pressed(int pointerId) const;
    bool IsPointerDown(int pointerId) const;

    /// Drops every reference to a graphic that is going away (Graphic's destructor calls it).
    static void ForgetGraphic(const Graphic* graphic);

private:
    struct Pointer {
        int id = 0;
        bool present = false;
        bool down = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        // An object is kept only together with a graphic of its branch, so its life can be checked.
        const Graphic* hoverGraphic = nullptr;
        SceneObject* hoverObject = nullptr;
        const Graphic* pressGraphic = nullptr;
        SceneObject* pressObject = nullptr;
    };
    using Method = void (IPointerHandler::*)(const PointerEvent&);

    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    Pointer* Acquire(int pointerId);
    static SceneObject* Valid(const Graphic* graphic, SceneObject* object);
    void SetHover(Pointer& pointer, const UiHit& hit, SceneObject* handler, glm::vec2 delta);
    void Release(Pointer& pointer, SceneObject* releasedOver, const UiHit& hit, glm::vec2 delta);
    static PointerEvent MakeEvent(const Pointer& pointer, SceneObject* target, const UiHit& hit, glm::vec2 delta);
    static void Deliver(SceneObject& target, Method method, const char* hook, const PointerEvent& event);

    std::array<Pointer, 8> pointers_{};
};

} // namespace Engine
