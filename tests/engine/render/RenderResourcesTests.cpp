/*
 * Writes textures, a sprite, materials, a model and a prefab to a temporary folder, loads them
 * through the resource store and checks the objects that come out. The fixture registers the
 * render types, writes the files, then builds the store over the same folder and adds the render
 * loaders. Tests load by path without an extension and compare pointers, which shows that a
 * repeated load or a reference from another file leads to the same object. The error tests look
 * for the file and the faulty value in the exception's text.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/render/TestModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

using TestSupport::TempFolder;
using namespace Engine;
using ::testing::HasSubstr;

namespace {

// References take different forms here: "Road" is a bare name and "Materials/Road" a path, yet
// both must give the same material. Panel and Middle are mesh names inside Models/racer.glb, and
// the bones are names of sibling objects in this prefab.
constexpr const char* kPrefab = R"(name: Showpiece
components:
  - type: MeshFilter
    mesh: Panel
  - type: MeshRenderer
    materials: [Road]
    shadowCastingMode: TwoSided
    receiveShadows: false
children:
  - name: Tail
  - name: Head
    position: [0, 0, 3]
  - name: Body
    components:
      - type: SkinnedMeshRenderer
        mesh: Middle
        materials: [Materials/Road]
        bones: [Tail, Head]
  - name: Sun
    components:
      - type: Light
        color: [1, 0.5, 0.25, 1]
        intensity: 0.8
        shadows: Hard
        shadowStrength: 0.4
  - name: Camera
    components:
      - type: Camera
        fieldOfView: 45
        farClipPlane: 300
        backgroundColor: "#FF0000"
  - name: Coin
    components:
      - type: SpriteRenderer
        sprite: panel
        color: [1, 1, 0, 1]
        flipX: true
)";

class RenderResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRenderTypes(types);
        const auto root = dir.Path();
        // stbi_write_png does not create missing folders, so they must exist before the images and
        // the model are written.
        std::filesystem::create_directories(root / "Textures");
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::create_directories(root / "Models");
        // 8 x 8 pixels of 4 bytes are 256 bytes; the last argument of stbi_write_png is the row
        // stride, 8 * 4 = 32.
        const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
        stbi_write_png((root / "Textures/grid.png").string().c_str(), 8, 8, 4, white.data(), 32);
        stbi_write_png((root / "Sprites/panel.png").string().c_str(), 8, 8, 4, white.data(), 32);
        // Lies beside panel.png under the same base name and supplies the border that the loaded
        // sprite reports as (2, 2, 2, 2).
        TempFolder::Write(dir / "Sprites/panel.sprite.yaml", "border: [2, 2, 2, 2]\n");
        TempFolder::Write(dir / "Materials/Road.mat",
                          "shader: Lit\nproperties:\n  _BaseColor: [0.5, 0.5, 0.5]\n  _BaseMap: Textures/grid\n");
        TempFolder::Write(dir / "Materials/Broken.mat", "shader: Lit\nproperties:\n  _BaseMap: Textures/missing\n");
        RenderTest::WriteTestModel(root / "Models/racer.glb");
        TempFolder::Write(dir / "Prefabs/showpiece.prefab", kPrefab);
        store = std::make_unique<Resources>(root, types);
        RegisterRenderLoaders(*store);
    }

    // Members are destroyed in reverse order: the scene with its clones goes first, then the store
    // whose assets they point to, then the type registry and the folder. Keep this order when
    // adding members.
    TempFolder dir;
    TypeRegistry types;
    std::unique_ptr<Resources> store;
    Scene scene;
};

} // namespace

TEST_F(RenderResources, LoadsTexturesSpritesMaterialsAndModelsThroughTheStore)
{
    Material* road = store->Load<Material>("Materials/Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->Name(), "Road");
    // The file gives three numbers only; the alpha of 1 is filled in on loading.
    EXPECT_EQ(road->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(road->GetTexture("_BaseMap"), store->Load<Texture>("Textures/grid"));
    EXPECT_EQ(store->Load<Material>("Materials/Road"), road); // cached

    const Sprite* panel = store->Load<Sprite>("Sprites/panel");
    EXPECT_EQ(panel->Border(), glm::vec4(2.0f));
    EXPECT_EQ(panel->Name(), "panel");

    std::vector<Mesh*> meshes;
    // Panel has two primitives but counts as one mesh, so the single model yields 2, in the order
    // in which the glTF lists them.
    EXPECT_EQ(LoadAllMeshes(*store, "Models", meshes), 2u);
    EXPECT_EQ(meshes[0]->Name(), "Panel");
    EXPECT_EQ(meshes[1]->Name(), "Middle");
    EXPECT_EQ(meshes[0], &store->Load<Model>("Models/racer")->GetMesh("Panel"));
}

TEST_F(RenderResources, AMaterialWithAMissingTextureNamesItsFileKeyAndLine)
{
    try {
        store->Load<Material>("Materials/Broken");
        // FAIL records the failure and returns from the test, so the catch below sees only what
        // Load throws.
        FAIL() << "the texture does not exist";
    } catch (const std::exception& e) {
        // _BaseMap stands on the third line of Broken.mat, after shader and properties.
        EXPECT_THAT(e.what(), HasSubstr("Materials/Broken.mat:3"));
        EXPECT_THAT(e.what(), HasSubstr("_BaseMap"));
        EXPECT_THAT(e.what(), HasSubstr("Textures/missing"));
    }
}

TEST_F(RenderResources, TemplatesSetUpRenderComponentsByName)
{
    const Prefab* prefab = store->Load<Prefab>("Prefabs/showpiece");
    // The checks below follow two kinds of reference: assets must be the store's shared objects,
    // while bones must be objects of this clone.
    SceneObject& clone = Instantiate(*prefab, scene);

    Material* road = store->Load<Material>("Materials/Road");
    const Model* model = store->Load<Model>("Models/racer");
    EXPECT_EQ(clone.GetComponent<MeshFilter>()->SharedMesh(), &model->GetMesh("Panel"));
    const auto* renderer = clone.GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->MaterialCount(), 1u);
    EXPECT_EQ(renderer->SharedMaterial(), road);
    EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::TwoSided);
    EXPECT_FALSE(renderer->ReceiveShadows());

    const auto* body = clone.FindChild("Body")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(body->SharedMesh(), &model->GetMesh("Middle"));
    EXPECT_EQ(body->SharedMaterial(), road);
    ASSERT_EQ(body->Bones().size(), 2u);
    EXPECT_EQ(body->Bones()[0], clone.FindChild("Tail")); // the clone's own bones
    EXPECT_EQ(body->Bones()[1], clone.FindChild("Head"));

    const auto* light = clone.FindChild("Sun")->GetComponent<Light>();
    EXPECT_EQ(light->Color(), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(light->Intensity(), 0.8f);
    EXPECT_EQ(light->Shadows(), LightShadows::Hard);
    EXPECT_FLOAT_EQ(light->ShadowStrength(), 0.4f);

    const auto* camera = clone.FindChild("Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera->FarClip(), 300.0f);
    // "#FF0000" has no alpha digits and is read as fully opaque.
    EXPECT_EQ(camera->BackgroundColor(), glm::vec4(1, 0, 0, 1));

    const auto* coin = clone.FindChild("Coin")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(coin->GetSprite(), store->Load<Sprite>("Sprites/panel"));
    EXPECT_EQ(coin->Color(), glm::vec4(1, 1, 0, 1));
    EXPECT_TRUE(coin->FlipX());
    // The prefab has no flipY key, so the default stays.
    EXPECT_FALSE(coin->FlipY());
}

TEST_F(RenderResources, AnUnknownMeshNameInATemplateIsAnError)
{
    // Written after the store was built, and still found when it is loaded. The error comes from
    // Load itself; nothing has to be instantiated for the bad mesh name to be noticed.
    TempFolder::Write(dir / "Prefabs/bad.prefab", "name: Bad\ncomponents:\n  - type: MeshFilter\n    mesh: Nowhere\n");
    try {
        store->Load<Prefab>("Prefabs/bad");
        FAIL() << "the mesh does not exist";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("Prefabs/bad.prefab"));
        EXPECT_THAT(e.what(), HasSubstr("Nowhere"));
    }
}
