#pragma once
#include "game/core/PoolEntity.h"
#include "game/generation/BlockData.h"
#include "game/racers/Element.h"

#include <vector>

namespace Engine {
class BoxCollider;
class MeshCollider;
class MeshFilter;
class SphereCollider;
} // namespace Engine

namespace Vellox::Application::Generation {

// Everything a block puts on the road: a pooled entity dressed and placed from an element record.
class GenerationElement : public Entities::Element, public Pools::IPoolable {
public:
    int GetPoolStartElementsCount() const override { return 10; }

    void OnCreate() override;
    // At level start, on an element not in use: makes now what its first use would allocate
    // mid-race, changing nothing it shows once used.
    virtual void Preload() {}

    virtual void SetBlockInfo(const BlockData& data, int index);
    virtual void SetTransformInfo(const BlockData::TransformInfo& info);
    virtual void SetShadowsInfo(const BlockData::ShadowsInfo& info);
    virtual void SetMeshInfo(const BlockData::GenerationElementData& record);
    virtual void SetColliderInfo(const BlockData& data, int index);
    virtual void SetCyclersInfo(const std::vector<BlockData::CyclerData>& cyclersData);

    Engine::MeshFilter* GetMeshFilter() const { return meshFilter; }
    Engine::BoxCollider* GetBoxCollider() const { return boxCollider; }
    Engine::SphereCollider* GetSphereCollider() const { return sphereCollider; }
    Engine::MeshCollider* GetMeshCollider() const { return meshCollider; }

private:
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::BoxCollider* boxCollider = nullptr;
    Engine::SphereCollider* sphereCollider = nullptr;
    Engine::MeshCollider* meshCollider = nullptr;
};

} // namespace Vellox::Application::Generation
