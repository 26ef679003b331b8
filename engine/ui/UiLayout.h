#pragma once
// Internal to engine/ui: how elements are placed in canvas space.
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace Engine {

class SceneObject;
class Transform;

namespace UiLayout {

/// An element's own-space rectangle and its element-to-canvas matrix.
struct Placement {
    glm::mat4 toCanvas{1.0f};
    UiRect rect;
};

/// The child's placement inside its parent's; `localPosition` receives the pivot's position
/// relative to the parent's pivot. Objects without a RectTransform take their Transform's
/// position and their parent's rectangle.
Placement PlaceChild(const SceneObject& child, const Placement& parent, glm::vec2& localPosition);

/// Walks up to the root canvas (or the top of the tree) and back down.
Placement Resolve(const SceneObject& object);

} // namespace UiLayout
} // namespace Engine
