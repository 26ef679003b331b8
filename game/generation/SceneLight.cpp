/*
 * Finds the light component for the scene's light node, on waking or when first asked.
 */
#include "game/generation/SceneLight.h"

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Application::Entities {

void SceneLight::Fields(Engine::FieldVisitor& v)
{
    Node::Fields(v);
    v.Field("component", component);
}

void SceneLight::Awake()
{
    Node::Awake();
    GetLight();
}

Engine::Light* SceneLight::GetLight()
{
    // A light already set wins; if none is found, the next call searches again.
    if (!component) component = Object().GetComponentInChildren<Engine::Light>(true);
    return component;
}

} // namespace Vellox::Application::Entities
