/*
 * Tints renderers through a property block that each entity creates on first use, leaving the
 * shared material untouched.
 */
#include "game/racers/Entity.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Vellox::Application::Entities {

glm::vec4 ToVector(Color32 color) { return glm::vec4(color.r, color.g, color.b, color.a) / 255.0f; }

void Entity::Awake()
{
    Node::Awake();
    EntitySetUp();
}

void Entity::EntitySetUp()
{
    // Tinting may come before Awake, so whichever runs first does the search and later calls
    // return here.
    if (isAwaked) return;
    meshRenderer = Object().GetComponentInChildren<Engine::MeshRenderer>(true);
    isAwaked = true;
}

void Entity::SetMpBlockColor(Color32 color, ColorTypes colorType) { SetMpBlockColor(ToVector(color), colorType); }

void Entity::SetMpBlockColor(const glm::vec4& color, ColorTypes colorType)
{
    EntitySetUp();
    SetMpBlockColor(meshRenderer, color, colorType);
}

void Entity::SetMpBlockColor(Engine::Renderer* renderer, Color32 color, ColorTypes colorType)
{
    SetMpBlockColor(renderer, ToVector(color), colorType);
}

void Entity::SetMpBlockColor(Engine::Renderer* renderer, const glm::vec4& color, ColorTypes colorType)
{
    // The one block serves every renderer passed in and keeps earlier colours, so setting the base
    // colour leaves a final colour in place.
    if (!mpBlock) mpBlock = std::make_unique<Engine::MaterialPropertyBlock>();
    mpBlock->SetColor(colorType == ColorTypes::Final ? materialFinalColorName : materialBaseColorName, color);
    if (renderer) renderer->SetPropertyBlock(*mpBlock);
}

} // namespace Vellox::Application::Entities
