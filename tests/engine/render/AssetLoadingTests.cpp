/*
 * Loads models, textures, sprites and materials from small files made on the spot and checks what
 * arrives in memory. Files go into a TempFolder, from WriteTestModel, WritePng or plain text, and
 * the loaders read them back; other cases pass bytes straight to FromPng or FromGlb. The failure
 * tests run a loader inside ErrorOf and search the message for the path, mesh, key or line. Both
 * PNG pixels and model texture coordinates are expected with their origin at the bottom left.
 */
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/render/TestModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <functional>

using TestSupport::TempFolder;
using namespace Engine;
using ::testing::HasSubstr;
using RenderTest::WriteTestModel;

namespace {

// Returns void because ASSERT_NE leaves the function with a bare return. The pixels are four bytes
// each with no padding, so a row takes w * 4 bytes.
void WritePng(const std::filesystem::path& path, int w, int h, const std::vector<std::uint8_t>& topDownRgba)
{
    ASSERT_NE(stbi_write_png(path.string().c_str(), w, h, 4, topDownRgba.data(), w * 4), 0);
}

// A call that does not throw yields "(no error)", so a later search for a path or key fails with a
// readable text.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(ModelLoading, MeshesByNameWithSubMeshesColoursAndTextureCoordinates)
{
    TempFolder dir;
    const auto path = dir.Path() / "Models" / "test.glb";
    std::filesystem::create_directories(path.parent_path());
    WriteTestModel(path);
    const auto model = Model::LoadFile(path);

    ASSERT_EQ(model->Meshes().size(), 2u);
    Mesh& panel = model->GetMesh("Panel");
    ASSERT_EQ(panel.SubMeshes().size(), 2u);
    EXPECT_EQ(panel.SubMeshes()[0].firstIndex, 0u);
    EXPECT_EQ(panel.SubMeshes()[0].indexCount, 6u);
    // The sub-meshes lie back to back in one index list: the first covers indices 0 to 5, the
    // second 6 to 8.
    EXPECT_EQ(panel.SubMeshes()[1].firstIndex, 6u);
    EXPECT_EQ(panel.SubMeshes()[1].indexCount, 3u);
    EXPECT_EQ(panel.VertexCount(), 7u);
    // Texture coordinates turn from a top-left to a bottom-left origin.
    EXPECT_FLOAT_EQ(panel.Uvs()[0].x, 0.25f);
    // The flip maps v to 1 - v, so 0.9 from the bottom is 0.1 from the top; u is untouched.
    EXPECT_FLOAT_EQ(panel.Uvs()[0].y, 0.9f);
    EXPECT_EQ(panel.Colors()[1], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(panel.Colors()[3], glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(panel.Normals()[0], glm::vec3(0, 0, -1));
    // The second primitive had no normals: they follow its winding, and its vertices default to white.
    EXPECT_NEAR(panel.Normals()[4].y, 1.0f, 1e-5f);
    EXPECT_EQ(panel.Colors()[4], glm::vec4(1.0f));
    // Both primitives share one vertex array, so the second one's first index must point at vertex
    // 4, past the four vertices of the first.
    EXPECT_EQ(panel.Indices()[6], 4u);
    EXPECT_FALSE(panel.HasSkin());
    EXPECT_EQ(panel.BoundsMax(), glm::vec3(1, 2, 1));

    const Mesh& middle = model->GetMesh("Middle");
    ASSERT_TRUE(middle.HasSkin());
    EXPECT_EQ(middle.Skin().jointNames, (std::vector<std::string>{"Tail", "Head"}));
    // glm matrices are indexed by column, so this is the translation column of the second joint,
    // Head: one unit back along z.
    EXPECT_EQ(middle.Skin().inverseBindMatrices[1][3], glm::vec4(0, 0, -1, 1));
    EXPECT_EQ(middle.Skin().weights[1], glm::vec4(0.5f, 0.5f, 0, 0));
    // Joint numbers are positions in jointNames, here 0 for Tail and 1 for Head; the last two
    // slots are unused and have weight 0 in the check above.
    EXPECT_EQ(middle.Skin().joints[2], glm::u8vec4(0, 1, 0, 0));
}

TEST(ModelLoading, AbsentMeshNamesTheFileAndTheMesh)
{
    TempFolder dir;
    const auto path = dir.Path() / "test.glb";
    WriteTestModel(path);
    const auto model = Model::LoadFile(path);
    // FindMesh answers null for an unknown name, while GetMesh throws, so callers choose between
    // testing and failing.
    EXPECT_EQ(model->FindMesh("Nope"), nullptr);
    const std::string error = ErrorOf([&] { model->GetMesh("Nope"); });
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr("Nope"));
}

struct MissingFileCase {
    const char* name;
    const char* file;
    // The loaders return different types; wrapping each in a lambda that drops the result lets one
    // table hold them all.
    std::function<void(const std::filesystem::path&)> load;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const MissingFileCase& c, std::ostream* os) { *os << c.name; }

class MissingFile : public ::testing::TestWithParam<MissingFileCase> {};

// The temporary folder exists but the subfolder in each case does not, so the loaders meet a
// missing directory as well as a missing file.
TEST_P(MissingFile, IsReportedWithItsPath)
{
    TempFolder dir;
    const auto path = dir.Path() / GetParam().file;
    const std::string error = ErrorOf([&] { GetParam().load(path); });
    EXPECT_THAT(error, HasSubstr(path.string()));
    EXPECT_THAT(error, HasSubstr("not found"));
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loaders, MissingFile,
    ::testing::Values(MissingFileCase{"Texture", "Textures/road.png", [](const auto& p) { Texture::LoadPngFile(p); }},
                      MissingFileCase{"Sprite", "Sprites/panel.png", [](const auto& p) { Sprite::LoadPngFile(p); }},
                      MissingFileCase{"Model", "Models/racers.glb", [](const auto& p) { Model::LoadFile(p); }},
                      MissingFileCase{"Material", "Materials/Road.mat", [](const auto& p) { Material::LoadFile(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptFiles, AreReportedWithTheirPath)
{
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // Bytes in memory have no path of their own; the name passed beside them is what the error has
    // to quote.
    EXPECT_THAT(ErrorOf([&] { Texture::FromPng(junk, "Textures/junk"); }), HasSubstr("Textures/junk"));
    EXPECT_THAT(ErrorOf([&] { Model::FromGlb(junk, "Models/junk"); }), HasSubstr("Models/junk"));
    // Zero bytes must fail like damaged ones and still carry the name.
    EXPECT_THAT(ErrorOf([&] { Texture::FromPng({}, "Textures/empty"); }), HasSubstr("Textures/empty"));
}

TEST(TextureLoading, PngRowsAreStoredBottomRowFirst)
{
    TempFolder dir;
    const auto path = dir.Path() / "corners.png";
    // Top row: red, green; bottom row: blue, white.
    WritePng(path, 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    const auto texture = Texture::LoadPngFile(path);
    EXPECT_EQ(texture->Name(), "corners");
    // y counts upwards from the bottom row, so (0, 0) is blue, the third pixel written, and (0, 1)
    // is red, the first.
    EXPECT_EQ(texture->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(texture->Wrap(), TextureWrap::Repeat);
    // The version has to grow when pixels change, so that a holder of an older number can tell its
    // copy is stale. SetPixels may also change the size, here from 2x2 to 1x1 with four bytes.
    const unsigned version = texture->Version();
    const std::vector<std::uint8_t> one = {1, 2, 3, 4};
    texture->SetPixels(1, 1, one);
    EXPECT_GT(texture->Version(), version);
    EXPECT_EQ(texture->Width(), 1);
}

TEST(SpriteLoading, BorderAndPivotComeFromTheSettingsBesideThePng)
{
    TempFolder dir;
    const auto png = dir.Path() / "panel.png";
    WritePng(png, 32, 16, std::vector<std::uint8_t>(32 * 16 * 4, 255));
    // The settings are found by the PNG's stem: panel.png goes with panel.sprite.yaml in the same
    // folder.
    TempFolder::Write(dir / "panel.sprite.yaml", "border: [4, 2, 6, 3]\npivot: [0.25, 0.75]\n");
    const auto sprite = Sprite::LoadPngFile(png);
    EXPECT_EQ(sprite->Name(), "panel");
    EXPECT_EQ(sprite->Border(), glm::vec4(4, 2, 6, 3));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(sprite->Rect(), glm::vec4(0, 0, 32, 16));
    EXPECT_EQ(sprite->UvRect(), glm::vec4(0, 0, 1, 1));
    // The default scale is 100 pixels to a world unit, so 32 by 16 pixels become 0.32 by 0.16.
    EXPECT_EQ(sprite->WorldSize(), glm::vec2(0.32f, 0.16f));
    // Sprites clamp where a plain texture repeats, which keeps filtering at one edge from picking
    // up colour from the opposite edge.
    EXPECT_EQ(sprite->GetTexture()->Wrap(), TextureWrap::Clamp);

    // Without settings: no borders, centred pivot.
    WritePng(dir.Path() / "plain.png", 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    const auto plain = Sprite::LoadPngFile(dir.Path() / "plain.png");
    EXPECT_EQ(plain->Border(), glm::vec4(0.0f));
    EXPECT_EQ(plain->Pivot(), glm::vec2(0.5f));
}

struct SpriteSettingsCase {
    const char* name;
    const char* yaml;
    const char* key;
    // Counted from 1, and expected in the message straight after the file name and a colon.
    int line;
};

void PrintTo(const SpriteSettingsCase& c, std::ostream* os) { *os << c.name; }

class SpriteSettingsError : public ::testing::TestWithParam<SpriteSettingsCase> {};

TEST_P(SpriteSettingsError, NamesTheFileKeyAndLine)
{
    const auto& c = GetParam();
    std::vector<std::uint8_t> png;
    // Encodes the PNG into memory. The callback appends because the encoder may deliver its output
    // in several pieces, and the temporary pixel vector lives until this whole statement ends.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, 16, 16, 4, std::vector<std::uint8_t>(16 * 16 * 4, 255).data(), 16 * 4);
    const std::string error =
        ErrorOf([&] { Sprite::FromPng(png, "Sprites/panel.png", std::string_view(c.yaml), "Sprites/panel.sprite.yaml"); });
    EXPECT_THAT(error, HasSubstr("Sprites/panel.sprite.yaml:" + std::to_string(c.line)));
    EXPECT_THAT(error, HasSubstr(c.key));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSettingsError,
                         ::testing::Values(SpriteSettingsCase{"BorderWiderThanSprite",
                                                              "pivot: [0.5, 0.5]\nborder: [10, 0, 10, 0]\n", "border", 2},
                                           SpriteSettingsCase{"BorderTooShort", "border: [1, 2, 3]\n", "border", 1},
                                           SpriteSettingsCase{"PivotNotNumbers", "pivot: [a, b]\n", "pivot", 1},
                                           SpriteSettingsCase{"UnknownKey", "border: [1, 1, 1, 1]\npivott: [0, 0]\n",
                                                              "pivott", 2}),
                         [](const auto& info) { return std::string(info.param.name); });
