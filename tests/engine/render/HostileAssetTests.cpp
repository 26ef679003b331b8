// Damaged and hostile model and sprite files: each fails with an error naming the file, never a crash.
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/serialize/YamlError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// Builds GLB, PNG and YAML inputs in memory and hands them to the loaders with a made-up path,
// which the error must then name. OneMesh writes the JSON for a mesh with one bad accessor, and
// Glb wraps it in the binary container, whose numbers are written here low byte first. WhitePng
// makes the images for the texture and sprite tests. Sound inputs are loaded as well, so a loader
// that refused everything would not pass.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A binary glTF from its JSON chunk and a binary chunk of `binBytes` zeros.
std::vector<std::uint8_t> Glb(std::string json, std::size_t binBytes)
{
    while (json.size() % 4) json += ' ';
    // Chunks in a GLB file must be multiples of four bytes long: 61 becomes 64 and 64 stays. The
    // JSON is padded with spaces, which its parser ignores, and the binary chunk with zeros.
    const std::size_t bin = (binBytes + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    PutU32(out, 0x46546C67);
    PutU32(out, 2);
    // The total counts the 12 header bytes and, for each chunk, 8 bytes of length and type before
    // its data. It must use the padded sizes.
    PutU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin));
    PutU32(out, static_cast<std::uint32_t>(json.size()));
    PutU32(out, 0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    PutU32(out, static_cast<std::uint32_t>(bin));
    PutU32(out, 0x004E4942);
    out.resize(out.size() + bin, 0);
    return out;
}

// One mesh whose POSITION is three sound vertices and whose `attribute` accessor is `accessor`.
std::string OneMesh(const std::string& attribute, const std::string& accessor)
{
    // Accessor 0 needs 3 * 12 = 36 of the 64 bytes, so only accessor 1, the one passed in, can be
    // at fault. In glTF "indices" belongs to the primitive and not to its attributes, which is why
    // that branch closes the attributes brace first.
    return R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":64}],)"
           R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":64}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3},)" +
           accessor + R"(],"meshes":[{"name":"Hostile","primitives":[{"attributes":{"POSITION":0)" +
           (attribute == "indices" ? std::string("}") + R"(,"indices":1)" : R"(,")" + attribute + R"(":1})") + "}]}]}";
}

struct HostileModel {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::string attribute;
    std::string accessor;
};

// GoogleTest finds this by overload; without it a failing case would be shown as the raw bytes of
// the struct.
void PrintTo(const HostileModel& m, std::ostream* os) { *os << m.name; }

class HostileModelFile : public ::testing::TestWithParam<HostileModel> {};

TEST_P(HostileModelFile, FailsNamingTheFile)
{
    // The 64 must match the byteLength written in OneMesh, or the file would be wrong in a second
    // way.
    const auto bytes = Glb(OneMesh(GetParam().attribute, GetParam().accessor), 64);
    try {
        Model::FromGlb(bytes, "Models/hostile.glb");
        FAIL() << "loaded a model whose accessor lies outside its buffer";
    } catch (const std::runtime_error& e) {
        // This handler has to come before the one for std::exception, its base. A
        // std::length_error or std::bad_alloc from a huge allocation is not a runtime_error, so it
        // lands in the second handler and fails the test.
        EXPECT_THAT(e.what(), HasSubstr("Models/hostile.glb"));
    } catch (const std::exception& e) {
        FAIL() << "escaped as another kind of exception: " << e.what();
    }
}

// The other wrapping counts work alike: 2^63 indices of 2 bytes and 2^61 texture coordinates of 8
// bytes both make 2^64, which is 0 in 64 bits. The 1000 normals need 12000 bytes of a 64-byte
// buffer, and the offset is 2^32, which would turn into 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Accessors, HostileModelFile,
    ::testing::Values(
        // count * 16 wraps to 0, so an unchecked product passes the bounds check and the copy runs off the buffer.
        HostileModel{"ColourCountWrapsTheProduct", "COLOR_0",
                     R"({"bufferView":0,"componentType":5126,"type":"VEC4","count":4611686018427387904})"},
        HostileModel{"IndexCountWrapsTheProduct", "indices",
                     R"({"bufferView":0,"componentType":5123,"type":"SCALAR","count":9223372036854775808})"},
        HostileModel{"NormalCountPastTheBuffer", "NORMAL",
                     R"({"bufferView":0,"componentType":5126,"type":"VEC3","count":1000})"},
        HostileModel{"OffsetPastTheBuffer", "NORMAL",
                     R"({"bufferView":0,"byteOffset":4294967296,"componentType":5126,"type":"VEC3","count":3})"},
        HostileModel{"TexcoordCountWrapsTheProduct", "TEXCOORD_0",
                     R"({"bufferView":0,"componentType":5126,"type":"VEC2","count":2305843009213693952})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the failing cases: the same container and buffer with only the sound
// accessor, so those failures come from the accessor and not from how Glb lays out the file.
TEST(HostileModelFile, ASoundMeshStillLoads)
{
    const auto bytes = Glb(R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":64}],)"
                           R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":64}],)"
                           R"("accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}],)"
                           R"("meshes":[{"name":"Sound","primitives":[{"attributes":{"POSITION":0}}]}]})",
                           64);
    const auto model = Model::FromGlb(bytes, "Models/sound.glb");
    EXPECT_EQ(model->GetMesh("Sound").VertexCount(), 3u);
}

// A 16 × 16 PNG, each texel with its own colour unless `white`.
std::vector<std::uint8_t> WhitePng(bool white = true)
{
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    // The cast keeps the low eight bits, so byte 37 is 259 - 256 = 3. Neighbouring texels differ,
    // and a pixel read from the wrong place shows.
    if (!white)
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint8_t> png;
    // The writer takes a C function pointer, so the lambda captures nothing and gets the vector
    // through the context argument. It appends, so output arriving in pieces is kept whole.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, 16, 16, 4, rgba.data(), 16 * 4);
    return png;
}

// A run that draws nothing reads an image's size and decodes it only when its pixels are asked for.
TEST(TextureWhenNeeded, HasItsSizeAtOnceAndTheSamePixelsWhenAsked)
{
    const auto png = WhitePng(false);
    const auto decoded = Texture::FromPng(png, "Sprites/tiles.png");
    const auto later = Texture::FromPngWhenNeeded(png, "Sprites/tiles.png");
    EXPECT_EQ(later->Width(), 16);
    EXPECT_EQ(later->Height(), 16);
    EXPECT_EQ(later->Name(), "tiles");
    // Asked after the size and the name, to show that reading those did not decode the image. The
    // GetPixel call that follows is what triggers it.
    EXPECT_FALSE(later->IsDecoded());
    EXPECT_EQ(later->GetPixel(3, 5), decoded->GetPixel(3, 5));
    EXPECT_TRUE(later->IsDecoded());
    EXPECT_EQ(later->Pixels(), decoded->Pixels());

    // Writing a region of a texture not decoded yet keeps the rest of its image.
    auto patched = Texture::FromPngWhenNeeded(png, "Sprites/tiles.png");
    patched->UpdateRegion(0, 0, 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    // A texel outside the written region: it matches only if the image was decoded before the
    // write went in.
    EXPECT_EQ(patched->GetPixel(3, 5), decoded->GetPixel(3, 5));
    EXPECT_EQ(patched->GetPixel(0, 0), glm::vec4(1, 2, 3, 4) / 255.0f);
}

TEST(TextureWhenNeeded, ADamagedImageFailsNamingTheFile)
{
    const auto png = WhitePng(false);
    try {
        // Ten bytes hold the 8-byte PNG signature and the start of the next chunk, so the size
        // cannot be read and the call itself must throw.
        Texture::FromPngWhenNeeded(std::vector<std::uint8_t>(png.begin(), png.begin() + 10), "Sprites/cut.png");
        ADD_FAILURE() << "a cut header was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Sprites/cut.png"));
    }
    // The header is whole, the image data is not: found when the pixels are first needed.
    const auto body =
        Texture::FromPngWhenNeeded(std::vector<std::uint8_t>(png.begin(), png.begin() + 60), "Sprites/cut.png");
    // The 60 bytes kept include the signature and the 25-byte header chunk, 33 in all, so the
    // width is known although the image data breaks off.
    EXPECT_EQ(body->Width(), 16);
    try {
        body->Pixels();
        ADD_FAILURE() << "a cut image decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Sprites/cut.png"));
    }
}

// Sprite settings are read like every other YAML text: the same checks and the same message format.
TEST(SpriteSettingsReader, UsesTheOneYamlReader)
{
    // Lines and columns count from 1. In the unterminated quote case, "pixelsPerUnit" takes 13
    // columns, then come a colon and a space, so the opening quote is at column 16.
    struct Case {
        const char* name;
        const char* yaml;
        int line;
        int column;
        const char* says;
    };
    // The last case is valid YAML but does not fit the image: borders of 10 and 10 need 20 texels
    // where the image has 16. Its position is that of the opening bracket.
    const Case cases[] = {
        {"DuplicateKey", "pivot: [0.5, 0.5]\nborder: [1, 1, 1, 1]\npivot: [0, 0]\n", 3, 1, "duplicate key 'pivot'"},
        {"UnterminatedQuote", "border: [1, 1, 1, 1]\npixelsPerUnit: \"100\n", 2, 16, "unterminated quoted text"},
        {"PivotNotNumbers", "pivot: [a, b]\n", 1, 9, "expected a number"},
        {"UnknownKey", "border: [1, 1, 1, 1]\npivott: [0, 0]\n", 2, 1, "unknown key 'pivott'"},
        {"BorderTooWide", "border: [10, 0, 10, 0]\n", 1, 9, "border"},
    };
    // The image is sound in each case, so only the settings text can cause the error.
    const auto png = WhitePng();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Sprite::FromPng(png, "Sprites/panel.png", std::string_view(c.yaml), "Sprites/panel.sprite.yaml");
            ADD_FAILURE() << "accepted";
        } catch (const YamlError& e) {
            // Two paths are passed in, and the error must name the settings file and not the
            // image.
            EXPECT_EQ(e.File(), "Sprites/panel.sprite.yaml");
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a YamlError: " << e.what();
        }
    }
}

} // namespace
