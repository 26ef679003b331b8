#pragma once

namespace Engine {
class FieldVisitor;
}

namespace Vellox::Entities {

// The scale a button animates to on each gesture, and how long it takes; a scale of 0 means
// that gesture does not animate.
struct ButtonScale {
    float onPointerEnter_scale = 0.0f;
    float onPointerEnter_time = 0.0f;
    float onPointerExit_scale = 0.0f;
    float onPointerExit_time = 0.0f;
    float onPointerDown_scale = 0.0f;
    float onPointerDown_time = 0.0f;
    float onPointerUp_scale = 0.0f;
    float onPointerUp_time = 0.0f;
    float onPointerClick_scale = 0.0f;
    float onPointerClick_time = 0.0f;
    float onSelect_scale = 0.0f;
    float onSelect_time = 0.0f;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Vellox::Entities
