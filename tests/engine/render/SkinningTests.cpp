/*
 * Binds a four-vertex mesh to two bones in a scene and checks where BakePositions puts the
 * vertices once the bones have moved. The fixture's constructor fills and applies the mesh and
 * builds the objects; the tests then bind the bones by name under the root, change transforms and
 * bake. The last test needs no scene and checks which mesh data Apply refuses.
 */
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// A body bound the way the content tools bind racers: Tail at z = 0, Head at z = 1.
class StretchBody : public ::testing::Test {
protected:
    StretchBody()
    {
        mesh.Positions() = {{0, 0, 0}, {0.4f, 0, 0.5f}, {0, 0.3f, 1}, {0, 0, 0.25f}};
        mesh.Indices() = {0, 1, 2, 1, 2, 3};
        mesh.Skin().jointNames = {"Tail", "Head"};
        // The head was bound at z = 1, so its inverse bind matrix shifts by -1 and turns mesh
        // positions into offsets from the head.
        mesh.Skin().inverseBindMatrices = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1))};
        mesh.Skin().joints.assign(4, glm::u8vec4(0, 1, 0, 0));
        // Each vertex's head weight equals its z. With the head at z = L, vertex 1 lands at 0.5 *
        // 0.5 + 0.5 * (0.5 - 1 + L) = 0.5 * L, so the body stretches evenly.
        mesh.Skin().weights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}, {0.75f, 0.25f, 0, 0}};
        mesh.Apply();
        root.GetTransform().SetLocalPosition({2, 0, 10});
        tail = &scene.CreateObject("Tail", &root);
        head = &scene.CreateObject("Head", &root);
        head->GetTransform().SetLocalPosition({0, 0, 1});
        renderer = &scene.CreateObject("Middle", &root).AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(&mesh);
    }

    // Must stay above root, whose initializer already creates an object in this scene.
    Scene scene;
    Mesh mesh{"Middle"};
    SceneObject& root = scene.CreateObject("Racer");
    SceneObject* tail = nullptr;
    SceneObject* head = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<glm::vec3> baked;
};

} // namespace

TEST_F(StretchBody, SpansFromTailToHeadAtAnyLength)
{
    renderer->BindBones(root);
    ASSERT_EQ(renderer->Bones().size(), 2u);
    EXPECT_EQ(renderer->Bones()[0], tail);
    for (float length : {1.0f, 5.0f, 13.0f}) {
        // The bones are bound once, before the loop; baking reads their current transforms. For
        // length 13 the four vertices lie at z = 10, 16.5, 23 and 13.25.
        head->GetTransform().SetLocalPosition({0, 0, length});
        renderer->BakePositions(baked);
        ASSERT_EQ(baked.size(), 4u);
        EXPECT_NEAR(baked[0].z, 10.0f, 1e-5f) << length;
        EXPECT_NEAR(baked[2].z, 10.0f + length, 1e-5f) << length;
        EXPECT_NEAR(baked[1].z, 10.0f + length * 0.5f, 1e-5f) << length;
        EXPECT_NEAR(baked[3].z, 10.0f + length * 0.25f, 1e-5f) << length;
        // Baked positions include the root's offset: 2 + 0.4. Moving the head along z leaves x and
        // y unstretched.
        EXPECT_NEAR(baked[1].x, 2.4f, 1e-5f);
        EXPECT_NEAR(baked[2].y, 0.3f, 1e-5f);
    }
}

TEST_F(StretchBody, FollowsTheBonesWhenTheRacerTurns)
{
    renderer->BindBones(root);
    root.GetTransform().SetLocalEulerAngles({0, 90, 0});
    head->GetTransform().SetLocalPosition({0, 0, 4});
    renderer->BakePositions(baked);
    // Turned to face +x: the head end lies 4 along x from the tail.
    EXPECT_NEAR(baked[2].x, 2.0f + 4.0f, 1e-4f);
    EXPECT_NEAR(baked[2].z, 10.0f, 1e-4f);
}

TEST_F(StretchBody, AJointWithoutItsBoneIsReported)
{
    // Joints are matched to objects by name, so renaming the head leaves the joint 'Head' without
    // a bone.
    head->SetName("Nose");
    try {
        renderer->BindBones(root);
        FAIL() << "binding must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Head'"));
        EXPECT_THAT(e.what(), HasSubstr("Middle"));
    }
}

TEST(MeshData, BadIndicesAndSkinsAreRefusedWithTheMeshName)
{
    Mesh mesh("Broken");
    mesh.Positions() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is out of range.
    mesh.Indices() = {0, 1, 3};
    EXPECT_THROW(mesh.Apply(), std::invalid_argument);
    mesh.Indices() = {0, 1, 2};
    mesh.Skin().jointNames = {"Tail"};
    mesh.Skin().inverseBindMatrices = {glm::mat4(1.0f)};
    mesh.Skin().joints.assign(3, glm::u8vec4(1, 0, 0, 0));
    mesh.Skin().weights.assign(3, glm::vec4(1, 0, 0, 0));
    try {
        mesh.Apply();
        FAIL() << "joint 1 does not exist";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("Broken"));
    }
    // The same mesh can be corrected in place and applied again after a refusal; joint 0 is the
    // only one that exists.
    mesh.Skin().joints.assign(3, glm::u8vec4(0));
    const unsigned version = mesh.Version();
    mesh.Apply();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.Normals()[0], glm::vec3(0, 0, 1)); // from the winding
    // No submesh was added by hand; Apply leaves the mesh with one.
    EXPECT_EQ(mesh.SubMeshes().size(), 1u);
}
