#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

/// Euler angles in degrees, applied about z, then x, then y (so a yaw of y turns the
/// pitched and rolled object about the world up axis). Templates, tweens and the game
/// all use this one convention.
inline glm::quat EulerToQuaternion(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

/// The inverse of EulerToQuaternion; each angle in [0, 360).
inline glm::vec3 QuaternionToEuler(const glm::quat& q)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row]
    const float sinX = -m[2][1];
    glm::vec3 e;
    if (std::abs(sinX) < 0.99999f) {
        e.x = std::asin(glm::clamp(sinX, -1.0f, 1.0f));
        e.y = std::atan2(m[2][0], m[2][2]);
        e.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        e.x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        e.y = std::atan2(-m[0][2], m[0][0]);
        e.z = 0.0f;
    }
    glm::vec3 d = glm::degrees(e);
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 360.0f - 1e-4f) d[i] = 0.0f;
    }
    return d;
}

} // namespace Engine
