#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// The scene's lighting environment, read by every frame: trilight ambient light (from the sky above, the
/// horizon and the ground below) and linear fog by distance from the camera.
class RenderSettings {
public:
    static const glm::vec4& AmbientSkyColor() { return State().sky; }
    static void SetAmbientSkyColor(const glm::vec4& c) { State().sky = c; }
    static const glm::vec4& AmbientEquatorColor() { return State().equator; }
    static void SetAmbientEquatorColor(const glm::vec4& c) { State().equator = c; }
    static const glm::vec4& AmbientGroundColor() { return State().ground; }
    static void SetAmbientGroundColor(const glm::vec4& c) { State().ground = c; }

    static bool Fog() { return State().fog; }
    static void SetFog(bool enabled) { State().fog = enabled; }
    static const glm::vec4& FogColor() { return State().fogColor; }
    static void SetFogColor(const glm::vec4& c) { State().fogColor = c; }
    /// Distance where the fog begins and where it is complete (linear in between).
    static float FogStartDistance() { return State().fogStart; }
    static void SetFogStartDistance(float d) { State().fogStart = d; }
    static float FogEndDistance() { return State().fogEnd; }
    static void SetFogEndDistance(float d) { State().fogEnd = d; }

    /// Back to the defaults (dim grey ambient, no fog).
    static void Reset() { State() = Values{}; }

private:
    struct Values {
        glm::vec4 sky{0.212f, 0.227f, 0.259f, 1.0f};
        glm::vec4 equator{0.114f, 0.125f, 0.133f, 1.0f};
        glm::vec4 ground{0.047f, 0.043f, 0.035f, 1.0f};
        bool fog = false;
        glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        float fogStart = 0.0f;
        float fogEnd = 300.0f;
    };
    static Values& State()
    {
        static Values values;
        return values;
    }
};

} // namespace Engine
