/*
 * Keeps a renderer's material slots, property overrides and shadow settings, and lists the
 * serialised ones by name. Slots in materials_ are raw pointers to shared materials until
 * GetMaterial replaces one with a copy owned by instances_. From then on SharedMaterial and
 * SharedMaterials return that copy as well.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"

#include <algorithm>

namespace Engine {

namespace {
std::uint32_t nextRendererSerial = 1;
} // namespace

Renderer::Renderer() : serial_(nextRendererSerial++) { AddKind(ComponentKind::Renderer); }

// Defined here because destroying instances_ needs the complete Material type, which the header
// only forward-declares.
Renderer::~Renderer() = default;

const EnumTable& EnumTableOf(ShadowCastingMode)
{
    static const EnumTable table{{"Off", ShadowCastingMode::Off},
                                 {"On", ShadowCastingMode::On},
                                 {"TwoSided", ShadowCastingMode::TwoSided},
                                 {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}};
    return table;
}

void Renderer::Fields(FieldVisitor& v)
{
    v.Field("materials", materials_);
    v.Field("shadowCastingMode", shadowCasting_);
    v.Field("receiveShadows", receiveShadows_);
}

void Renderer::SetSharedMaterial(Material* material)
{
    // An empty list gains a slot even for nullptr, so MaterialCount() becomes 1; slots after the
    // first are left alone.
    if (materials_.empty())
        materials_.push_back(material);
    else
        materials_[0] = material;
}

void Renderer::SetSharedMaterials(std::span<Material* const> materials)
{
    materials_.assign(materials.begin(), materials.end());
}

Material* Renderer::GetMaterial(std::size_t slot)
{
    if (slot >= materials_.size() || !materials_[slot]) return nullptr;
    Material* current = materials_[slot];
    // Comparing addresses makes a second call return the same copy, even if that copy has moved to
    // another slot. Two slots sharing one material still get a copy each.
    const bool own =
        std::any_of(instances_.begin(), instances_.end(), [current](const auto& m) { return m.get() == current; });
    if (own) return current;
    // Growing the vector moves the unique_ptrs, not the materials, so pointers already held in
    // materials_ stay valid.
    instances_.push_back(current->CreateInstance());
    materials_[slot] = instances_.back().get();
    return materials_[slot];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_.Properties().CopyFrom(block.Properties()); }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out.Properties().CopyFrom(block_.Properties()); }

} // namespace Engine
