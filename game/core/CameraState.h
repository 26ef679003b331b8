#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <glm/glm.hpp>

namespace Vellox::Application::Settings {

// One camera view: the camera node's local placement and field of view, and how long the move
// into it takes.
struct CameraState {
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    float fov = 60.0f;
    float transitionTime = 0.0f;

    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("offset", offset);
        v.Field("rotation", rotation);
        v.Field("fov", fov);
        v.Field("transitionTime", transitionTime);
    }
};

} // namespace Vellox::Application::Settings
