/*
 * Converts authored scene objects into plain records, moves those records to and from asset files,
 * and checks them after reading. The constructors that take a SceneObject or Cycler capture its
 * state; the Fields methods describe the records to a visitor that may be reading or writing;
 * OnLoaded then refuses a block whose values are out of range or whose class names are unknown.
 * Element records sit behind a shared pointer, so blocks joined by CopyInfoFrom see each other's
 * changes to them.
 */
#include "game/generation/BlockData.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/DataChecks.h"
#include "game/generation/Cycler.h"

#include <exception>
#include <string>
#include <typeindex>

namespace Vellox::Application::Generation {

// The quoted names are the keys used in the file; changing one breaks the match with files already
// written.
void BlockData::Settings::Fields(Engine::FieldVisitor& v)
{
    v.Field("length", length);
    v.Field("height", height);
}

// The parent's scale is not captured: a child of local scale 1 under a parent of scale 2 is
// recorded with scale 1, although its position and rotation are in world space.
BlockData::TransformInfo::TransformInfo(const Engine::SceneObject& object)
    : position(object.GetTransform().Position()), rotation(object.GetTransform().Rotation()),
      scale(object.GetTransform().LocalScale()), layer(object.Layer())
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
    // Without a box collider the record keeps its defaults and equals BoxColliderInfo{}, which is
    // how GenerationElementData::Fields knows to leave it out of a written file.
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
    // The later comparison with an empty record covers every field, so a disabled sphere of radius
    // 0.5 is still written.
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
        // The object is const here, so its collider hands out a const mesh, while the record holds
        // a non-const pointer. The cast only bridges the two; the mesh is neither changed nor
        // owned.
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
    // The enum is stored as its number, so renumbering it would change the meaning of existing
    // files; OnLoaded accepts 0 to 3.
    if (const auto* renderer = object.GetComponentInChildren<Engine::MeshRenderer>(true))
        shadowCastingMode = static_cast<std::int32_t>(renderer->ShadowCasting());
}

void BlockData::ShadowsInfo::Fields(Engine::FieldVisitor& v) { v.Field("shadowCastingMode", shadowCastingMode); }

// For a polymorphic class, typeid on a reference gives the class of the actual object, so a
// derived cycler is recorded under its own registered name. OnLoaded looks that name up in the
// same registry.
BlockData::CyclerData::CyclerData(const Entities::Cycler& cycler)
    : name(cycler.Object().Name()),
      cyclerTypeString(Engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(cycler)))), points(cycler.points),
      startDelay(cycler.startDelay), delayBetweenCycles(cycler.delayBetweenCycles)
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
    // Most elements have no collider of a kind and no cycler: written files leave those out (read back,
    // an absent one is the same empty record), which halves what the start-up has to parse.
    const bool writing = v.GetMode() == Engine::FieldVisitor::Mode::Write;
    v.Field("transformInfo", transformInfo);
    // When not writing, the first test is already true, so the field is visited whatever the
    // record holds. Testing the comparison alone would skip a still empty record and lose its data
    // on reading.
    if (!writing || boxColliderInfo != BoxColliderInfo{}) v.Field("boxColliderInfo", boxColliderInfo);
    if (!writing || sphereColliderInfo != SphereColliderInfo{}) v.Field("sphereColliderInfo", sphereColliderInfo);
    if (!writing || meshColliderInfo != MeshColliderInfo{}) v.Field("meshColliderInfo", meshColliderInfo);
    v.Field("shadowsInfo", shadowsInfo);
    v.Field("mesh", mesh);
    v.Field("materials", materials);
    v.Field("objectTypeString", objectTypeString);
    if (!writing || !cyclersData.empty()) v.Field("cyclersData", cyclersData);
}

void BlockData::Fields(Engine::FieldVisitor& v)
{
    v.Field("settings", settings);
    // The visitor gets the vector itself, not the pointer, so reading fills it in place and every
    // block that shares it sees the new elements.
    v.Field("generationElementsData", *generationElementsData);
}

// Stops at the first value a check refuses by throwing. Each result of Enter is held in a named
// variable until its brace closes; an unnamed one would be destroyed at the end of its own
// statement, before the checks it should cover.
void BlockData::OnLoaded()
{
    DataChecks checks(*this);
    {
        auto settingsScope = checks.Enter("settings");
        checks.Float("length", settings.length, 0.0f, maxLength);
        // Height may have either sign, unlike length, which must not be below 0.
        checks.Float("height", settings.height, -maxCoordinate, maxCoordinate);
    }
    const auto& elements = Elements();
    checks.Count("generationElementsData", elements.size(), 0, maxElements);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const GenerationElementData& e = elements[i];
        auto elementScope = checks.Enter("generationElementsData", i);
        {
            auto scope = checks.Enter("transformInfo");
            checks.Vector("position", &e.transformInfo.position.x, 3, -maxCoordinate, maxCoordinate);
            // The four floats are read in a row starting at x, which relies on glm storing x first
            // and w last. The bounds leave room for rounding: a component of 1.00005 passes, 1.01
            // is refused.
            checks.Vector("rotation", &e.transformInfo.rotation.x, 4, -1.0001f, 1.0001f);
            // Negative scales are let through, so mirrored elements are possible.
            checks.Vector("scale", &e.transformInfo.scale.x, 3, -maxScale, maxScale);
            checks.Int("layer", e.transformInfo.layer, 0, 31);
        }
        {
            auto scope = checks.Enter("boxColliderInfo");
            checks.Vector("center", &e.boxColliderInfo.center.x, 3, -maxCoordinate, maxCoordinate);
            checks.Vector("size", &e.boxColliderInfo.size.x, 3, 0.0f, maxCoordinate);
        }
        {
            auto scope = checks.Enter("sphereColliderInfo");
            checks.Vector("center", &e.sphereColliderInfo.center.x, 3, -maxCoordinate, maxCoordinate);
            checks.Float("radius", e.sphereColliderInfo.radius, 0.0f, maxCoordinate);
        }
        {
            auto scope = checks.Enter("meshColliderInfo");
            // Only an enabled collider needs a mesh; elements without a mesh collider carry the
            // default record, disabled and with a null mesh, and must pass.
            if (e.meshColliderInfo.isEnabled && !e.meshColliderInfo.mesh)
                checks.Fail("mesh", "an enabled mesh collider needs a mesh");
        }
        {
            auto scope = checks.Enter("shadowsInfo");
            checks.Int("shadowCastingMode", e.shadowsInfo.shadowCastingMode, 0, 3);
        }
        checks.Count("materials", e.materials.size(), 0, maxMaterials);
        // Null entries are refused by position: a null third material is reported as materials[2].
        for (std::size_t m = 0; m < e.materials.size(); ++m)
            if (!e.materials[m]) checks.Fail("materials[" + std::to_string(m) + "]", "a material must be named");
        // "" is the plain element; any other name must be a registered component class.
        if (!e.objectTypeString.empty()) {
            const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(e.objectTypeString);
            if (!type || type->kind != Engine::TypeKind::Component)
                checks.Fail("objectTypeString", "Element class <b>" + e.objectTypeString + "</b> is not found.");
        }
        checks.Count("cyclersData", e.cyclersData.size(), 0, maxCyclers);
        for (std::size_t c = 0; c < e.cyclersData.size(); ++c) {
            const CyclerData& cycler = e.cyclersData[c];
            auto cyclerScope = checks.Enter("cyclersData", c);
            // Unlike objectTypeString, an empty name gets no exemption here and goes through the
            // lookup like any other.
            const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(cycler.cyclerTypeString);
            if (!type || type->kind != Engine::TypeKind::Component)
                checks.Fail("cyclerTypeString", "'" + cycler.cyclerTypeString + "' is not a cycler class");
            checks.Float("startDelay", cycler.startDelay, 0.0f, maxSeconds);
            checks.Float("delayBetweenCycles", cycler.delayBetweenCycles, 0.0f, maxSeconds);
            // A cycler with no points is accepted; the loop below then does nothing.
            checks.Count("points", cycler.points.size(), 0, maxCyclerPoints);
            for (std::size_t p = 0; p < cycler.points.size(); ++p) {
                const Entities::CyclerPoint& point = cycler.points[p];
                auto pointScope = checks.Enter("points", p);
                checks.Vector("vector", &point.vector.x, 3, -maxCoordinate, maxCoordinate);
                checks.Float("time", point.time, 0.0f, maxSeconds);
                checks.Int("ease", point.ease, 0, 35);
            }
        }
    }
}

// Settings are copied by value, the elements by pointer. If this block's length is later changed
// from 10 to 12, the other keeps 10, but an element added through either block's Elements()
// appears in both. The vector held before is freed once no other block uses it.
void BlockData::CopyInfoFrom(const BlockData& other)
{
    settings.length = other.settings.length;
    settings.height = other.settings.height;
    generationElementsData = other.generationElementsData;
}

} // namespace Vellox::Application::Generation
