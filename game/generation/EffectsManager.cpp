/*
 * Writes global shader values, shared by the shaders that read those names. Initialize subscribes
 * once to the application's end, where the world bend returns to zero; the fog colour is not
 * touched by that reset.
 */
#include "game/generation/EffectsManager.h"

#include "engine/render/Shader.h"
#include "game/core/FrameworkEvents.h"

namespace Vellox::Application::Managers {

void EffectsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::ApplicationFinished += Event<>::Subscriber::Free(&EffectsManager::ResetAll);
}

void EffectsManager::SetWorldBend(const glm::vec3& bendDir)
{
    // The direction is padded with w = 0 to fit the four-component global.
    Engine::Shader::SetGlobalVector(worldBendName, glm::vec4(bendDir, 0.0f));
}

void EffectsManager::ResetWorldBend() { Engine::Shader::SetGlobalVector(worldBendName, glm::vec4(0.0f)); }
void EffectsManager::ResetAll() { ResetWorldBend(); }
void EffectsManager::SetRectFogColor(const glm::vec4& color) { Engine::Shader::SetGlobalVector(rectFogColorName, color); }

} // namespace Vellox::Application::Managers
