/*
 * Dresses a scene object as one element of a block record. OnCreate looks up the mesh filter and
 * colliders once, and the setters skip those the object lacks. SetBlockInfo applies transform,
 * mesh, shadows and cycler timing; colliders are left to SetColliderInfo, a separate call that
 * takes the same block data and index. Cycler records find their targets by object name and class
 * anywhere in the element's hierarchy.
 */
#include "game/generation/GenerationElement.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/Cycler.h"

#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace Vellox::Application::Generation {

namespace {

constexpr std::string_view cloneSuffix = "(Clone)";

// The object's name with every "(Clone)" removed, compared without allocating.
bool NameMatches(std::string_view objectName, std::string_view wanted)
{
    // Counts the characters of the wanted name matched so far. "Saw(Clone)" matches "Saw", because
    // the suffix is skipped without moving this count.
    std::size_t w = 0;
    for (std::size_t i = 0; i < objectName.size();) {
        // Near the end of the name fewer characters are compared, which simply gives no match.
        if (objectName.compare(i, cloneSuffix.size(), cloneSuffix) == 0) {
            i += cloneSuffix.size();
            continue;
        }
        if (w >= wanted.size() || objectName[i] != wanted[w]) return false;
        ++i;
        ++w;
    }
    // Rejects a name that is only a prefix: "Saw" against "Saw2" ends with 3 of 4 characters
    // matched.
    return w == wanted.size();
}

// Visits the object's own cyclers before those of its children, at any depth. The visitor is
// passed by reference, so one instance serves the whole walk.
template <class F> void ForEachCycler(Engine::SceneObject& object, F& visit)
{
    for (const auto& component : object.Components())
        if (!component->IsDestroyed())
            if (auto* cycler = dynamic_cast<Entities::Cycler*>(component.get())) visit(*cycler);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachCycler(object.Child(i), visit);
}

} // namespace

void GenerationElement::OnCreate()
{
    // The renderer is not fetched here; methods that use meshRenderer call EntitySetUp first.
    Element::OnCreate();
    Engine::SceneObject& object = Object();
    meshFilter = object.GetComponent<Engine::MeshFilter>();
    boxCollider = object.GetComponent<Engine::BoxCollider>();
    sphereCollider = object.GetComponent<Engine::SphereCollider>();
    meshCollider = object.GetComponent<Engine::MeshCollider>();
}

void GenerationElement::SetBlockInfo(const BlockData& data, int index)
{
    // An index outside the block's elements throws before anything on the object has changed.
    const BlockData::GenerationElementData& record = data.Elements().at(static_cast<std::size_t>(index));
    SetTransformInfo(record.transformInfo);
    SetMeshInfo(record);
    SetShadowsInfo(record.shadowsInfo);
    SetCyclersInfo(record.cyclersData);
}

void GenerationElement::SetTransformInfo(const BlockData::TransformInfo& info)
{
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(info.position);
    transform.SetLocalRotation(info.rotation);
    transform.SetLocalScale(info.scale);
    Object().SetLayer(info.layer);
}

void GenerationElement::SetShadowsInfo(const BlockData::ShadowsInfo& info)
{
    EntitySetUp();
    // The stored number is cast unchecked, so the record's values must agree with the engine's
    // enum.
    if (meshRenderer) meshRenderer->SetShadowCasting(static_cast<Engine::ShadowCastingMode>(info.shadowCastingMode));
}

void GenerationElement::SetMeshInfo(const BlockData::GenerationElementData& record)
{
    EntitySetUp();
    // Mesh and materials are set together or not at all.
    if (!meshFilter || !meshRenderer) return;
    meshFilter->SetSharedMesh(record.mesh);
    // The span only views the record's list, so no copy is made for the call.
    meshRenderer->SetSharedMaterials(std::span<Engine::Material* const>(record.materials));
}

void GenerationElement::SetColliderInfo(const BlockData& data, int index)
{
    const BlockData::GenerationElementData& record = data.Elements().at(static_cast<std::size_t>(index));
    // Each collider present takes every value of its record, including the enabled flag, so
    // nothing stays behind from a block the pooled object served earlier.
    if (boxCollider) {
        boxCollider->SetEnabled(record.boxColliderInfo.isEnabled);
        boxCollider->SetIsTrigger(record.boxColliderInfo.isTrigger);
        boxCollider->SetCenter(record.boxColliderInfo.center);
        boxCollider->SetSize(record.boxColliderInfo.size);
    }
    if (sphereCollider) {
        sphereCollider->SetEnabled(record.sphereColliderInfo.isEnabled);
        sphereCollider->SetIsTrigger(record.sphereColliderInfo.isTrigger);
        sphereCollider->SetCenter(record.sphereColliderInfo.center);
        sphereCollider->SetRadius(record.sphereColliderInfo.radius);
    }
    if (meshCollider) {
        meshCollider->SetEnabled(record.meshColliderInfo.isEnabled);
        meshCollider->SetIsTrigger(record.meshColliderInfo.isTrigger);
        meshCollider->SetConvex(record.meshColliderInfo.convex);
        meshCollider->SetSharedMesh(record.meshColliderInfo.mesh);
    }
}

void GenerationElement::SetCyclersInfo(const std::vector<BlockData::CyclerData>& cyclersData)
{
    // Without records the cyclers keep the timing of their template.
    if (cyclersData.empty()) return;
    const Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    for (const BlockData::CyclerData& data : cyclersData) {
        auto visit = [&](Entities::Cycler& cycler) {
            // Cyclers that share both name and class all receive the same record.
            if (!NameMatches(cycler.Object().Name(), data.name)) return;
            // typeid on the reference gives the cycler's dynamic class, and the names must be
            // equal, so a record for a base class does not reach a derived one.
            if (types.NameOf(std::type_index(typeid(cycler))) != data.cyclerTypeString) return;
            // This also restarts the cycler, including its start delay.
            cycler.SetCyclerSettings(data);
        };
        ForEachCycler(Object(), visit);
    }
}

} // namespace Vellox::Application::Generation
