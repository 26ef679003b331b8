/*
 * Keeps the land at a fixed world height and recolours it when the current colour scheme changes.
 * Both happen in LateUpdate; the height is held even without a renderer or a scheme.
 */
#include "game/generation/GroundTint.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Scheme.h"

namespace Vellox::Application::Entities {

glm::vec4 GroundTint::ColorFor(const Generation::Scheme& scheme, float fogShare)
{
    // A share of 0 gives the ground colour and 1 the fog colour: ground 0.2 and fog 0.8 at share
    // 0.3 give 0.38.
    const glm::vec3 ground = glm::mix(glm::vec3(scheme.groundColor), glm::vec3(scheme.fogColor), fogShare);
    return {ground, 1.0f};
}

void GroundTint::Fields(Engine::FieldVisitor& visitor)
{
    visitor.Field("fogShare", fogShare);
    visitor.Field("height", height);
}

void GroundTint::Awake() { renderer_ = Object().GetComponent<Engine::Renderer>(); }

void GroundTint::LateUpdate()
{
    glm::vec3 at = GetTransform().Position();
    if (at.y != height) {
        at.y = height;
        GetTransform().SetPosition(at);
    }
    const Generation::Scheme* scheme = Managers::ColorSchemesManager::currentScheme;
    // Compares pointers, so the property block is written once per change of scheme.
    if (!renderer_ || !scheme || scheme == applied_) return;
    applied_ = scheme;
    Engine::MaterialPropertyBlock block;
    // Read first, so properties already in the block survive the write.
    renderer_->GetPropertyBlock(block);
    block.SetColor("_BaseColor", ColorFor(*scheme, fogShare));
    renderer_->SetPropertyBlock(block);
}

} // namespace Vellox::Application::Entities
