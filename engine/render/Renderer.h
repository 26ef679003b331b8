#pragma once
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class EnumTable;
class Material;
class Mesh;
class Renderer;
class Texture;

/// How a renderer takes part in the shadow map (stored as these numbers).
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
/// Names for serialised fields: "Off", "On", "TwoSided", "ShadowsOnly".
const EnumTable& EnumTableOf(ShadowCastingMode);

/// What renderers hand to the frame being built (implemented by the render system).
class DrawCollector {
public:
    /// One sub-mesh with its model matrix.
    virtual void AddMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh, const Material& material,
                         const glm::mat4& model) = 0;
    /// One sub-mesh of a skinned mesh: one matrix per joint (bone world matrix × inverse bind matrix); the
    /// result is in world space.
    virtual void AddSkinnedMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh, const Material& material,
                                std::span<const glm::mat4> jointMatrices) = 0;
    /// A textured quad: the unit square (0..1 in x and y) through `model`; `material` nullptr means the default
    /// sprite material.
    virtual void AddSprite(const Renderer& renderer, const Material* material, const Texture* texture,
                           const glm::vec4& uvRect, const glm::vec4& color, const glm::mat4& model) = 0;

protected:
    ~DrawCollector() = default;
};

/// Base of every component that draws: its materials (shared, or its own instances), a property block that
/// overrides material values for this renderer only, and its part in shadows. Disabling it hides it.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    /// The first shared material (nullptr when none).
    Material* SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    /// Sets the first material slot; the material stays shared with every other user.
    void SetSharedMaterial(Material* material);
    std::span<Material* const> SharedMaterials() const { return materials_; }
    /// One material per sub-mesh, in order.
    void SetSharedMaterials(std::span<Material* const> materials);
    std::size_t MaterialCount() const { return materials_.size(); }
    /// This renderer's own copy of the material in `slot`, made on first use (later changes to the shared
    /// material no longer reach it). nullptr when the slot is empty.
    Material* GetMaterial(std::size_t slot = 0);

    /// Copies `block`; its values override the materials' for this renderer only.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Copies the current block into `out` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void ClearPropertyBlock() { block_.Clear(); }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    /// The overriding values, or nullptr when there are none.
    const MaterialProperties* PropertyOverrides() const { return block_.IsEmpty() ? nullptr : &block_.Properties(); }

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    /// Creation order; breaks ties in draw sorting so frames are deterministic.
    std::uint32_t Serial() const { return serial_; }

    /// Called once per frame for every active, enabled renderer.
    virtual void CollectDraws(DrawCollector& out) const = 0;

    /// Template fields: materials, shadowCastingMode, receiveShadows.
    void Fields(FieldVisitor& v) override;

private:
    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> instances_;
    MaterialPropertyBlock block_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    std::uint32_t serial_;
};

} // namespace Engine
