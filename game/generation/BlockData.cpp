#include "game/generation/BlockData.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/Cycler.h"

#include <typeindex>

namespace Vellox::Application::Generation {

void BlockData::Settings::Fields(Engine::FieldVisitor& v)
{
    v.Field("length", length);
    v.Field("height", height);
}

BlockData::TransformInfo::TransformInfo(const Engine::SceneObject& object)
    : position(object.GetTransform().Position()),
      rotation(object.GetTransform().Rotation()),
      scale(object.GetTransform().LocalScale()),
      layer(object.Layer())
{
}

void BlockData::TransformInfo::Fields(Engine::FieldVisitor& v)
{
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
    v.Field("layer", layer);
}

BlockData::BoxColliderInfo::BoxColliderInfo(const Engine::SceneObject& object)
{
    if (const auto* box = object.GetComponentInChildren<Engine::BoxCollider>(true)) {
        isEnabled = box->Enabled();
        isTrigger = box->IsTrigger();
        center = box->Center();
        size = box->Size();
    }
}

void BlockData::BoxColliderInfo::Fields(Engine::FieldVisitor& v)
{
    v.Field("isEnabled", isEnabled);
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
    v.Field("size", size);
}

BlockData::SphereColliderInfo::SphereColliderInfo(const Engine::SceneObject& object)
{
    if (const auto* sphere = object.GetComponentInChildren<Engine::SphereCollider>(true)) {
        isEnabled = sphere->Enabled();
        isTrigger = sphere->IsTrigger();
        center = sphere->Center();
        radius = sphere->Radius();
    }
}

void BlockData::SphereColliderInfo::Fields(Engine::FieldVisitor& v)
{
    v.Field("isEnabled", isEnabled);
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
    v.Field("radius", radius);
}

BlockData::MeshColliderInfo::MeshColliderInfo(const Engine::SceneObject& object)
{
    if (const auto* collider = object.GetComponentInChildren<Engine::MeshCollider>(true)) {
        isEnabled = collider->Enabled();
        isTrigger = collider->IsTrigger();
        convex = collider->Convex();
        mesh = const_cast<Engine::Mesh*>(collider->SharedMesh());
    }
}

void BlockData::MeshColliderInfo::Fields(Engine::FieldVisitor& v)
{
    v.Field("isEnabled", isEnabled);
    v.Field("isTrigger", isTrigger);
    v.Field("convex", convex);
    v.Field("mesh", mesh);
}

BlockData::ShadowsInfo::ShadowsInfo(const Engine::SceneObject& object)
{
    if (const auto* renderer = object.GetComponentInChildren<Engine::MeshRenderer>(true))
        shadowCastingMode = static_cast<std::int32_t>(renderer->ShadowCasting());
}

void BlockData::ShadowsInfo::Fields(Engine::FieldVisitor& v) { v.Field("shadowCastingMode", shadowCastingMode); }

BlockData::CyclerData::CyclerData(const Entities::Cycler& cycler)
    : name(cycler.Object().Name()),
      cyclerTypeString(Engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(cycler)))),
      points(cycler.points),
      startDelay(cycler.startDelay),
      delayBetweenCycles(cycler.delayBetweenCycles)
{
}

void BlockData::CyclerData::Fields(Engine::FieldVisitor& v)
{
    v.Field("name", name);
    v.Field("cyclerTypeString", cyclerTypeString);
    v.Field("points", points);
    v.Field("startDelay", startDelay);
    v.Field("delayBetweenCycles", delayBetweenCycles);
}

void BlockData::GenerationElementData::Fields(Engine::FieldVisitor& v)
{
    v.Field("transformInfo", transformInfo);
    v.Field("boxColliderInfo", boxColliderInfo);
    v.Field("sphereColliderInfo", sphereColliderInfo);
    v.Field("meshColliderInfo", meshColliderInfo);
    v.Field("shadowsInfo", shadowsInfo);
    v.Field("mesh", mesh);
    v.Field("materials", materials);
    v.Field("objectTypeString", objectTypeString);
    v.Field("cyclersData", cyclersData);
}

void BlockData::Fields(Engine::FieldVisitor& v)
{
    v.Field("settings", settings);
    v.Field("generationElementsData", *generationElementsData);
}

void BlockData::CopyInfoFrom(const BlockData& other)
{
    settings.length = other.settings.length;
    settings.height = other.settings.height;
    generationElementsData = other.generationElementsData;
}

} // namespace Vellox::Application::Generation
