#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// Which device moved the finger.
enum class PointerSource { Mouse, Touch, Keyboard, Controller, Scripted };

/// How a pointer position is expressed.
enum class PointerSpace {
    Pixels,       ///< drawable pixels, origin bottom-left, y up
    Interface,    ///< canvas units of the interface, origin bottom-left, y up
    ScreenCentre, ///< the centre of the screen (position unused)
};

/// One step of a pointer, as the input module hands it to the interface's event system.
/// Leave: the pointer is gone (a finger lifted, the mouse left the window, the focus was lost);
/// a press still held ends without a click.
struct PointerAction {
    enum class Kind { Down, Move, Up, Leave };
    Kind kind = Kind::Move;
    PointerSource source = PointerSource::Mouse;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    PointerSpace space = PointerSpace::Pixels;
};

/// Pointer ids by source: the mouse, the first touch finger, the finger keys, the controller's
/// finger button and the scripted pointer each have their own.
constexpr int PointerIdOf(PointerSource source)
{
    switch (source) {
    case PointerSource::Mouse: return -1;
    case PointerSource::Touch: return 0;
    case PointerSource::Keyboard: return -2;
    case PointerSource::Controller: return -3;
    case PointerSource::Scripted: return -4;
    }
    return -5;
}

} // namespace Engine
