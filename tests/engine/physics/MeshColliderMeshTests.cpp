// Mesh colliders that take their triangles from a render mesh, directly and through cloning.
#include "PhysicsFixture.h"

#include "engine/meshphysics/MeshColliderMeshes.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace PhysicsTest;

TEST(MeshColliderMesh, TakesTheMeshTrianglesAndIsFoundByQueries)
{
    Engine::InstallMeshColliderMeshes();
    World w;
    const auto box = Engine::PrimitiveMeshes::Box(glm::vec3(2.0f));
    auto& collider = w.Object("block", {0, 0, 10}, kObstacle).AddComponent<Engine::MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(box.get());
    // Three indices make one triangle, so the collider must hold the render mesh's full set.
    EXPECT_EQ(collider.TriangleCount(), box->Indices().size() / 3);

    std::vector<Engine::Collider*> hits;
    const unsigned obstacles = 1u << kObstacle;
    // The last vector before the rotation holds half sizes: this query reaches z = 8.5 + 0.6 = 9.1
    // and must hit, while the next stops at 7.5 + 0.4 = 7.9 and must miss, so the near face lies
    // between them.
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 8.5f}, glm::vec3(0.6f), glm::quat(1, 0, 0, 0), obstacles, hits), 1u);
    hits.clear();
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 7.5f}, glm::vec3(0.4f), glm::quat(1, 0, 0, 0), obstacles, hits), 0u);

    // Dropping the mesh must also drop its triangles, so the query that hit before now finds
    // nothing.
    collider.SetSharedMesh(nullptr);
    EXPECT_EQ(collider.TriangleCount(), 0u);
    hits.clear();
    EXPECT_EQ(w.physics.OverlapBox({0, 0, 8.5f}, glm::vec3(0.6f), glm::quat(1, 0, 0, 0), obstacles, hits), 0u);
}

TEST(MeshColliderMesh, AClonedColliderHasTheMeshTriangles)
{
    Engine::InstallMeshColliderMeshes();
    World w;
    Engine::TypeRegistry types;
    // Cloning is given this registry, so the physics component types are registered before the
    // clone is made.
    Engine::RegisterPhysicsTypes(types);
    const auto box = Engine::PrimitiveMeshes::Box(glm::vec3(1.0f));
    Engine::SceneObject original("original");
    original.AddComponent<Engine::MeshCollider>().SetSharedMesh(box.get());

    const auto clone = Engine::CloneDetached(original, types);
    auto* cloned = clone->GetComponent<Engine::MeshCollider>();
    // ASSERT ends the test here on null, before the pointer is used below.
    ASSERT_NE(cloned, nullptr);
    // The clone refers to the very same mesh object, not a copy, and the next check makes sure it
    // has the triangles as well as the pointer.
    EXPECT_EQ(cloned->SharedMesh(), box.get());
    EXPECT_EQ(cloned->TriangleCount(), box->Indices().size() / 3);
}
