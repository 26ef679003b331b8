#pragma once
#include <glm/glm.hpp>

#include <string_view>

namespace Vellox::Application::Managers {

// Global shader values for a bent world and a rectangle fog colour. Nothing in the game sets them.
class EffectsManager {
public:
    static constexpr std::string_view worldBendName = "_WorldBend";
    static constexpr std::string_view rectFogColorName = "_RectFogColor";

    static void Initialize();
    static void SetWorldBend(const glm::vec3& bendDir);
    static void ResetWorldBend();
    static void ResetAll();
    static void SetRectFogColor(const glm::vec4& color);

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
