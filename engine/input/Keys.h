#pragma once

namespace Engine {

/// Keys the game reads besides the finger: the interface's navigation.
enum class Key : unsigned { Enter, Space, Escape, Backspace, Tab, Up, Down, Left, Right, Count };

/// Buttons of a game controller (the standard layout). The left stick pushed past half way also
/// presses the matching d-pad direction.
enum class ControllerButton : unsigned { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

/// Shapes of the system mouse cursor.
enum class CursorShape { Arrow, Hand };

} // namespace Engine
