// Mesh colliders in templates name render meshes by asset key; the triangles come through the
// installed mesh reader, and without it a named mesh is refused rather than dropped.
#include "engine/meshphysics/MeshColliderMeshes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ObjectTreeYaml.h"
#include "engine/serialize/TypeRegistry.h"
#include "tests/engine/render/TestModel.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using ::testing::HasSubstr;

namespace {

// Each test writes a small crate prefab to a temporary folder, beside a test model, and loads it
// through a real resource store, so that parsing, mesh lookup and error messages are tested
// together.
class MeshColliderTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::RegisterPhysicsTypes(types);
        Engine::RegisterRenderTypes(types);
        std::filesystem::create_directories(dir / "Models");
        RenderTest::WriteTestModel(dir / "Models/racer.glb");
    }

    const Engine::Prefab& LoadCrate(const std::string& meshLine)
    {
        TestSupport::TempFolder::Write(dir / "Prefabs/crate.prefab",
                                       "name: Crate\ncomponents:\n  - type: MeshCollider\n    convex: true\n    " +
                                           meshLine + "\n");
        // Each call makes a new store, so the rewritten prefab is read from disk again. Treat a
        // prefab from an earlier call as gone.
        store = std::make_unique<Engine::Resources>(dir.Path(), types);
        Engine::RegisterRenderLoaders(*store);
        return *store->Load<Engine::Prefab>("Prefabs/crate");
    }

    TestSupport::TempFolder dir;
    Engine::TypeRegistry types;
    // Declared last and so destroyed first, while the type registry and the folder it was built
    // from still exist.
    std::unique_ptr<Engine::Resources> store;
};

} // namespace

TEST_F(MeshColliderTemplates, ANamedMeshGivesItsTrianglesAndIsWrittenBackByName)
{
    Engine::InstallMeshColliderMeshes();
    const Engine::Prefab& prefab = LoadCrate("mesh: Panel");
    const auto crate = Engine::CloneDetached(prefab);
    const auto* collider = crate->GetComponent<Engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);

    const Engine::Mesh& panel = store->Load<Engine::Model>("Models/racer")->GetMesh("Panel");
    // Compares addresses: the collider refers to the very mesh the model holds, not to a copy.
    EXPECT_EQ(collider->SharedMesh(), &panel);
    EXPECT_TRUE(collider->Convex());
    // Without this, an empty mesh would pass the next check as 0 == 0. Each triangle takes three
    // indices.
    ASSERT_GT(panel.Indices().size(), 0u);
    EXPECT_EQ(collider->TriangleCount(), panel.Indices().size() / 3);
    // The sizes must match before the loop indexes both arrays by the same counter.
    ASSERT_EQ(collider->Positions().size(), panel.Positions().size());
    for (std::size_t i = 0; i < panel.Positions().size(); ++i)
        EXPECT_EQ(collider->Positions()[i], panel.Positions()[i]) << i;

    Engine::WriteOptions options;
    // The writer gets the store along with the tree, and the mesh must come out as the name it was
    // read from.
    options.assets = store.get();
    options.treeRoot = crate.get();
    options.types = &types;
    EXPECT_THAT(Engine::WriteObjectTree(*crate, options), HasSubstr("mesh: Panel"));
}

TEST_F(MeshColliderTemplates, AnUnknownMeshNamesTheFileAndTheMesh)
{
    Engine::InstallMeshColliderMeshes();
    try {
        LoadCrate("mesh: Nowhere");
        // Reached only if the load did not throw. FAIL returns from the test instead of throwing,
        // so the handler below cannot swallow it.
        FAIL() << "there is no mesh of that name";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("Prefabs/crate.prefab:5"));
        EXPECT_THAT(e.what(), HasSubstr("Nowhere"));
    }
}

TEST_F(MeshColliderTemplates, WithoutTheMeshReaderANamedMeshIsRefusedNotDropped)
{
    try {
        LoadCrate("mesh: Panel");
        FAIL() << "a collider that silently lost its mesh would meet nothing";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Panel'"));
        EXPECT_THAT(e.what(), HasSubstr("InstallMeshColliderMeshes"));
    }
    // An explicit null needs no reader, so it loads even here and gives a collider without
    // triangles.
    const Engine::Prefab& bare = LoadCrate("mesh: null");
    EXPECT_EQ(Engine::CloneDetached(bare)->GetComponent<Engine::MeshCollider>()->TriangleCount(), 0u);

    const auto box = std::make_unique<Engine::Mesh>();
    Engine::SceneObject object("object");
    auto& collider = object.AddComponent<Engine::MeshCollider>();
    // Setting a mesh from code is refused in the same way, and the collider keeps its null mesh
    // after the throw.
    EXPECT_THROW(collider.SetSharedMesh(box.get()), std::logic_error);
    EXPECT_EQ(collider.SharedMesh(), nullptr);
}
