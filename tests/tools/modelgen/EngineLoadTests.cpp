// The generated models are read by the game through the engine's own loader, not only by tinygltf.
#include "../ToolRun.h"

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

// Runs the generator into a temporary folder, then passes each .glb under Models as bytes to
// Engine::Model::FromGlb and checks the meshes that come back. Each mesh needs positions, one
// normal per position and a visible size, and the racer middles must also arrive with their skin.
// Counters collected on the way are compared at the end.
TEST(GeneratedModels, EveryModelLoadsInTheEngineWithNormalsAndSize)
{
    TestSupport::TempFolder out;
    ASSERT_EQ(ToolTest::Run(MODELGEN_EXE, {out.Path().string()}), 0);
    int files = 0, meshes = 0, skinned = 0;
    for (const auto& entry : fs::directory_iterator(out.Path() / "Models")) {
        if (entry.path().extension() != ".glb") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto model = Engine::Model::FromGlb(bytes, entry.path().string());
        ASSERT_NE(model, nullptr);
        ASSERT_FALSE(model->Meshes().empty());
        ++files;
        for (const auto& mesh : model->Meshes()) {
            SCOPED_TRACE(mesh->Name());
            ++meshes;
            EXPECT_FALSE(mesh->Positions().empty());
            EXPECT_EQ(mesh->Normals().size(), mesh->Positions().size());
            const glm::vec3 extent = mesh->BoundsMax() - mesh->BoundsMin();
            EXPECT_GT(std::max({extent.x, extent.y, extent.z}), 0.05f);
            // The length test leaves out a mesh named just "Middle", so a skin name must stand
            // before the suffix.
            if (mesh->Name().size() > 6 && mesh->Name().ends_with("Middle")) {
                ASSERT_TRUE(mesh->HasSkin());
                const auto& joints = mesh->Skin().jointNames;
                EXPECT_NE(std::find(joints.begin(), joints.end(), "Tail"), joints.end());
                EXPECT_NE(std::find(joints.begin(), joints.end(), "Head"), joints.end());
                ++skinned;
            }
        }
    }
    // These floors keep the test from passing on an empty or half-filled folder, where the loops
    // above would check little or nothing.
    EXPECT_GE(files, 50);
    EXPECT_GE(skinned, 12);
    EXPECT_GT(meshes, files);
}
