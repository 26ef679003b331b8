#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

/// The view the renderer draws: looks along its object's forward (+z) with +y up and +x to the right.
/// The vertical field of view stays fixed when the window's shape changes; the width follows the aspect.
class Camera : public Component {
public:
    Camera() { AddKind(ComponentKind::Camera); }

    /// Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClip() const { return near_; }
    void SetNearClip(float distance) { near_ = distance; }
    float FarClip() const { return far_; }
    void SetFarClip(float distance) { far_ = distance; }
    /// What the screen is cleared to before drawing.
    const glm::vec4& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& color) { background_ = color; }

    /// World to view space (x right, y up, z forward; scale of the object ignored).
    glm::mat4 ViewMatrix() const;
    /// View to clip space for a drawable of this width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// A world point in drawable pixels (origin bottom-left); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int width, int height) const;
    /// The ray from the camera through a pixel (origin bottom-left); `direction` is normalised.
    void ScreenPointToRay(const glm::vec2& pixel, int width, int height, glm::vec3& origin, glm::vec3& direction) const;

    /// Template fields: fieldOfView, nearClipPlane, farClipPlane, backgroundColor.
    void Fields(FieldVisitor& v) override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
};

} // namespace Engine
