#pragma once
#include <glm/glm.hpp>

namespace Engine::Platform {

/// The gyroscope of a connected game controller, where one has it. Holds its own reference on the
/// controller; needs the game controller subsystem (started by the input module in a window).
class ControllerGyroscope {
public:
    ControllerGyroscope() = default;
    ~ControllerGyroscope();
    ControllerGyroscope(const ControllerGyroscope&) = delete;
    ControllerGyroscope& operator=(const ControllerGyroscope&) = delete;

    /// Whether a connected controller has a gyroscope (looks for one when it has none yet).
    bool IsAvailable();
    /// Rotation rate in radians per second about x, y and z; zero without a gyroscope.
    glm::vec3 Read();

private:
    bool Find();
    void Release();

    void* pad_ = nullptr;
};

} // namespace Engine::Platform
