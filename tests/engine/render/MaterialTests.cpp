/*
 * Checks materials at three levels: parsing from YAML text, sharing between renderers, and the
 * property store beneath. The file tests feed text through a parser that is handed a stub texture
 * lookup, so no asset folder is involved, and a table of broken inputs checks that errors point to
 * their place. The sharing tests hang two renderers on one material and show which edits reach
 * both, which reach only one, and when a copy is made. The last test works on the store directly,
 * where an id holds one value of one kind.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// Built on first use and then kept, so every call returns the same address. The tests compare
// texture pointers, which only works with a single instance.
Texture& GridTexture()
{
    static Texture grid("grid", 1, 1, {255, 255, 255, 255});
    return grid;
}

// Stands in for the asset lookup. A null result is how it reports an unknown path, and the
// TextureNotFound case relies on that becoming an error.
const Texture* Resolve(const std::string& path)
{
    if (path == "Textures/grid") return &GridTexture();
    return nullptr;
}

// Turns the outcome of a parse into text. If nothing is thrown, the fallback text contains no file
// path, so a case that wrongly parses still fails the check for "Materials/Road.mat".
std::string ErrorOf(std::string_view yaml, const std::string& path = "Materials/Road.mat")
{
    try {
        Material::FromYaml(yaml, path, Resolve);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(MaterialFile, ReadsShaderQueueBlendCullAndProperties)
{
    const auto m = Material::FromYaml(R"(shader: Lit
renderQueue: 4101
blend: alpha
cull: off
properties:
  _BaseColor: [1, 0.5, 0.25, 0.75]
  _FinalColor: [1, 1, 1]
  _BaseMap: Textures/grid
  _BaseMap_ST: [4, 1, 0.5, 0]
  _Glossiness: 0.2
)",
                                      "Materials/Road.mat", Resolve);
    // The text holds no name, so "Road" can only come from the path, without its folder and
    // extension.
    EXPECT_EQ(m->Name(), "Road");
    EXPECT_EQ(&m->GetShader(), &Shader::Lit());
    EXPECT_EQ(m->RenderQueue(), 4101);
    EXPECT_EQ(m->Blend(), BlendMode::Alpha);
    EXPECT_EQ(m->Cull(), CullMode::Off);
    EXPECT_EQ(m->Color(), glm::vec4(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(m->GetColor("_FinalColor"), glm::vec4(1, 1, 1, 1)); // three numbers: opaque
    EXPECT_EQ(m->GetTexture("_BaseMap"), &GridTexture());
    EXPECT_EQ(m->GetVector("_BaseMap_ST"), glm::vec4(4, 1, 0.5f, 0));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FALSE(m->HasProperty("_Missing"));
}

TEST(MaterialFile, QueueAndBlendDefaultToTheShaders)
{
    // No texture lookup is passed here, which is enough for a file that names no textures.
    const auto lit = Material::FromYaml("shader: Lit\n", "Materials/A.mat");
    EXPECT_EQ(lit->RenderQueue(), 2000);
    EXPECT_EQ(lit->Blend(), BlendMode::Opaque);
    EXPECT_EQ(lit->Cull(), CullMode::Back);
    EXPECT_EQ(lit->Color(), glm::vec4(1.0f)); // white when unset
    // A key with nothing after it is a null node in YAML, not an empty map; it has to be accepted
    // as "no properties".
    const auto sprite = Material::FromYaml("shader: Sprite\nproperties:\n", "Materials/B.mat");
    EXPECT_EQ(sprite->RenderQueue(), 3000);
    EXPECT_EQ(sprite->Blend(), BlendMode::Alpha);
}

struct MaterialErrorCase {
    const char* name;
    const char* yaml;
    const char* key;
    int line; // 0: no line to name
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const MaterialErrorCase& c, std::ostream* os) { *os << c.name; }

class MaterialFileError : public ::testing::TestWithParam<MaterialErrorCase> {};

TEST_P(MaterialFileError, NamesTheFileKeyAndLine)
{
    const auto& c = GetParam();
    const std::string error = ErrorOf(c.yaml);
    EXPECT_THAT(error, HasSubstr("Materials/Road.mat"));
    EXPECT_THAT(error, HasSubstr(c.key));
    if (c.line > 0) {
        EXPECT_THAT(error, HasSubstr("Road.mat:" + std::to_string(c.line)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialFileError,
    ::testing::Values(MaterialErrorCase{"MissingShader", "renderQueue: 2000\n", "shader", 0},
                      MaterialErrorCase{"UnknownShader", "shader: Standard\n", "Standard", 1},
                      MaterialErrorCase{"QueueNotANumber", "shader: Lit\nrenderQueue: soon\n", "renderQueue", 2},
                      MaterialErrorCase{"QueueOutOfRange", "shader: Lit\nrenderQueue: 9000\n", "renderQueue", 2},
                      MaterialErrorCase{"FiveNumberColour", "shader: Lit\nproperties:\n  _BaseColor: [1, 1, 1, 1, 1]\n",
                                        "_BaseColor", 3},
                      MaterialErrorCase{"UnknownBlend", "shader: Lit\nblend: mix\n", "blend", 2},
                      MaterialErrorCase{"UnknownKey", "shader: Lit\ncolour: [1, 1, 1]\n", "colour", 2},
                      MaterialErrorCase{"TextureNotFound", "shader: Lit\nproperties:\n  _BaseMap: Textures/missing\n",
                                        "Textures/missing", 3},
                      MaterialErrorCase{"PropertiesNotAMap", "shader: Lit\nproperties: [1, 2]\n", "properties", 2},
                      MaterialErrorCase{"BrokenYaml", "shader: Lit\nproperties: {_BaseColor: [1, 1\n", "line", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class MaterialSharing : public ::testing::Test {
protected:
    MaterialSharing()
    {
        shared.SetColor(glm::vec4(1.0f));
        for (auto* r : {&a, &b}) r->SetSharedMaterial(&shared);
    }
    // The order of these members matters. The material comes first so that it is destroyed after
    // the objects whose renderers point to it, and the references come after the objects they are
    // taken from.
    Material shared{"Road"};
    SceneObject objectA{"A"}, objectB{"B"};
    MeshRenderer& a = objectA.AddComponent<MeshRenderer>();
    MeshRenderer& b = objectB.AddComponent<MeshRenderer>();
};

TEST_F(MaterialSharing, ChangingTheSharedMaterialChangesEveryUser)
{
    shared.SetColor(glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a.SharedMaterial()->Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b.SharedMaterial()->Color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(MaterialSharing, GetMaterialGivesOneRendererItsOwnCopy)
{
    // The first call replaces the renderer's shared material with a copy, so from here on
    // SharedMaterial() returns the copy as well.
    Material* own = a.GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(own->Name(), "Road (Instance)");
    EXPECT_EQ(own->Original(), &shared);
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(a.GetMaterial(), own); // made once
    EXPECT_EQ(b.SharedMaterial(), &shared);

    // Independence is checked both ways: edits to the copy must not reach the original, and a
    // later edit to the original must not reach the copy.
    own->SetColor(glm::vec4(1, 0, 0, 1));
    own->SetRenderQueue(4101);
    EXPECT_EQ(shared.Color(), glm::vec4(1.0f));
    EXPECT_EQ(shared.RenderQueue(), 2000);
    shared.SetColor(glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(own->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_NE(own->Id(), shared.Id());
}

TEST_F(MaterialSharing, APropertyBlockOverridesOneRendererWithoutTouchingTheMaterial)
{
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    block.SetVector("_BaseMap_ST", glm::vec4(2, 1, -1, 0));
    a.SetPropertyBlock(block);

    ASSERT_NE(a.PropertyOverrides(), nullptr);
    // Starts at zero so that the red checked below must have been written by the lookup. A value
    // stored with SetColor is read back as a vector.
    glm::vec4 color(0.0f);
    EXPECT_TRUE(a.PropertyOverrides()->GetVector(ShaderProperty::BaseColor, color));
    EXPECT_EQ(color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.PropertyOverrides(), nullptr);
    EXPECT_EQ(shared.Color(), glm::vec4(1.0f));
    EXPECT_EQ(a.SharedMaterial(), &shared); // no copy was made

    // The renderer keeps what it was given; later changes to the block need another SetPropertyBlock.
    block.SetColor("_BaseColor", glm::vec4(0, 0, 1, 1));
    a.PropertyOverrides()->GetVector(ShaderProperty::BaseColor, color);
    EXPECT_EQ(color, glm::vec4(1, 0, 0, 1));
    a.SetPropertyBlock(block);
    MaterialPropertyBlock readBack;
    a.GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetVector("_BaseColor"), glm::vec4(0, 0, 1, 1));
    // The block was changed, not cleared, so the tiling set at the start is still in it when it is
    // handed over again.
    EXPECT_EQ(readBack.GetVector("_BaseMap_ST"), glm::vec4(2, 1, -1, 0));

    a.ClearPropertyBlock();
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.PropertyOverrides(), nullptr);
}

TEST(MaterialPropertiesStore, SettingAPropertyAgainReplacesItsValueAndKind)
{
    MaterialProperties p;
    p.SetVector(ShaderProperty::BaseColor, glm::vec4(1.0f));
    p.SetVector(ShaderProperty::BaseColor, glm::vec4(0.5f));
    EXPECT_EQ(p.Entries().size(), 1u);
    glm::vec4 v(0.0f);
    EXPECT_TRUE(p.GetVector(ShaderProperty::BaseColor, v));
    EXPECT_EQ(v, glm::vec4(0.5f));

    const Texture* t = nullptr;
    // The id is present but holds a vector, so asking for a texture fails; after SetTexture the
    // same holds the other way round.
    EXPECT_FALSE(p.GetTexture(ShaderProperty::BaseColor, t));
    p.SetTexture(ShaderProperty::BaseColor, &GridTexture());
    EXPECT_FALSE(p.GetVector(ShaderProperty::BaseColor, v));
    EXPECT_TRUE(p.GetTexture(ShaderProperty::BaseColor, t));
    EXPECT_EQ(t, &GridTexture());
    EXPECT_TRUE(p.Remove(ShaderProperty::BaseColor));
    EXPECT_TRUE(p.Empty());
    // A built-in name maps to its fixed constant, while an unfamiliar name gets an id that can be
    // turned back into the name.
    EXPECT_EQ(ShaderProperty::ToId("_BaseMap_ST"), ShaderProperty::BaseMapST);
    EXPECT_EQ(ShaderProperty::Name(ShaderProperty::ToId("_Custom")), "_Custom");
}
