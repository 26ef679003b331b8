#pragma once
#include <glm/glm.hpp>

namespace Engine {

class SceneObject;

/// One pointer event as a handler receives it. Positions are in canvas units (origin bottom-left).
struct PointerEvent {
    /// -1 mouse, 0 the first touch finger, -2 the finger keys, -3 a controller, -4 the scripted
    /// pointer (see engine/input/PointerAction.h); tests may use any id.
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the pointer's previous event.
    glm::vec2 delta{0.0f};
    /// Where the current press began (the position when no press is held).
    glm::vec2 pressPosition{0.0f};
    /// The object receiving the event (the one whose components handle it).
    SceneObject* target = nullptr;
    /// The object of the graphic under the pointer, or nullptr.
    SceneObject* raycastObject = nullptr;
};

/// Implemented by components that react to the pointer. The event system sends each event to
/// every live handler component of the nearest object, from the graphic under the pointer up
/// through its ancestors, that has one.
///
/// - Down: the pointer pressed on the handler's branch.
/// - Up: the press ended (sent to the object that received Down, wherever the pointer is now).
/// - Click: after Up, when the pointer is released over the object that received Down.
/// - Enter / Exit: the pointer came over / left the object's branch.
/// - Move: the pointer moved over the object's branch.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerMove(const PointerEvent&) {}
};

} // namespace Engine
