/*
 * Converts between world space, view space and screen pixels for a perspective camera. The camera
 * stores only its lens settings and reads its pose from the owning object's transform on demand,
 * so nothing needs refreshing after a move. Projecting a point chains the two matrices, while the
 * pixel ray rebuilds the same geometry from the field of view.
 */
#include "engine/render/Camera.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

void Camera::Fields(FieldVisitor& v)
{
    v.Field("fieldOfView", fieldOfView_);
    v.Field("nearClipPlane", near_);
    v.Field("farClipPlane", far_);
    v.Color("backgroundColor", background_);
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = Object().GetTransform();
    // The conjugate of a unit quaternion is its inverse. Translation applies first: an unrotated
    // camera at z = -10 sees the world origin at view z = 10.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const
{
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect > 0.0f ? aspect : 1.0f, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int width, int height) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, view.z};
}

void Camera::ScreenPointToRay(const glm::vec2& pixel, int width, int height, glm::vec3& origin, glm::vec3& direction) const
{
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanHalf = glm::tan(glm::radians(fieldOfView_) * 0.5f);
    const glm::vec2 ndc(pixel.x / width * 2.0f - 1.0f, pixel.y / height * 2.0f - 1.0f);
    // A point on the plane one unit ahead, where half the view's height is tanHalf, about 0.577 at
    // 60 degrees.
    const glm::vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    const Transform& t = Object().GetTransform();
    origin = t.Position();
    direction = glm::normalize(t.Rotation() * local);
}

} // namespace Engine
