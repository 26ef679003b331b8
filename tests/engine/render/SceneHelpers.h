/*
 * Each builder creates a scene object, sets its local transform, adds the components and returns a
 * reference to one of them, so a test can go on changing it. The objects are created without a
 * parent, so the positions passed in act as world positions.
 */
#pragma once
// Builders shared by the render tests: a camera, a light and boxes in a scene.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace RenderTest {

inline Engine::Camera& AddCamera(Engine::Scene& scene, const glm::vec3& position, const glm::vec3& target)
{
    auto& object = scene.CreateObject("Camera");
    object.GetTransform().SetLocalPosition(position);
    // The left-handed look-at turns local +z towards the target. Position and target must differ,
    // since a zero vector can't be normalized, and a view straight up or down leaves no sideways
    // axis against the y up vector.
    object.GetTransform().SetLocalRotation(glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0, 1, 0)));
    return object.AddComponent<Engine::Camera>();
}

/// A directional light travelling along `direction`.
inline Engine::Light& AddLight(Engine::Scene& scene, const glm::vec3& direction, float shadowStrength)
{
    auto& object = scene.CreateObject("Sun");
    // Here z is the up vector, so a light pointing straight down still gets a well-defined
    // rotation; a direction along z would not.
    object.GetTransform().SetLocalRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 0, 1)));
    auto& light = object.AddComponent<Engine::Light>();
    light.SetColor(glm::vec4(1.0f));
    light.SetShadows(Engine::LightShadows::Hard);
    light.SetShadowStrength(shadowStrength);
    return light;
}

inline Engine::MeshRenderer& AddMeshObject(Engine::Scene& scene, const char* name, Engine::Mesh& mesh,
                                           Engine::Material* material, const glm::vec3& position,
                                           const glm::vec3& scale = glm::vec3(1.0f))
{
    auto& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

} // namespace RenderTest
