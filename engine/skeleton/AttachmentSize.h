#pragma once

#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

namespace Engine {

/// The size of a region attachment in skeleton units: sprites are authored at 100 pixels per unit.
inline glm::vec2 AttachmentSize(const Sprite& sprite)
{
    constexpr float kReferencePixelsPerUnit = 100.0f;
    return glm::vec2(sprite.Rect().z, sprite.Rect().w) * (kReferencePixelsPerUnit / sprite.PixelsPerUnit());
}

} // namespace Engine
