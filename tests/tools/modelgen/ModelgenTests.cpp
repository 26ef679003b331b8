/*
 * Runs the model generator and checks the glTF files and textures it writes. A shared fixture runs
 * the tool once per test suite, loads each .glb with tinygltf and indexes the meshes by name, so
 * the tests look up a mesh and read its vertices through small accessor helpers. The checks go
 * from names and vertex data to sizes, origins, skinning, eye markers, the joins between body
 * parts and the tiling of body textures. Mesh references point into the loaded models, so the
 * models must outlive the index.
 */
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <tiny_gltf.h>

#include <glm/glm.hpp>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::TempFolder;
namespace fs = std::filesystem;

// Suffixes joined to a skin name to form mesh names: the skin "Classic" gives "ClassicBack",
// "ClassicMiddle" and "ClassicForward".
const std::vector<std::string> kSkinParts = {"Back", "Middle", "Forward"};

// Names that must each belong to exactly one generated mesh. Racer parts are not listed, because
// they are checked per skin, from the skin files found on disk.
const std::vector<std::string> kRequiredMeshes = {"Eye",
                                                  "CubeObstacles2",
                                                  "CubeObstacles3",
                                                  "CubeObstacles4",
                                                  "CubeObstacles5",
                                                  "Guillotine",
                                                  "GuillotineBlade",
                                                  "GuillotineScale",
                                                  "GuillotineScaleBlade",
                                                  "GuillotineScaleBig",
                                                  "GuillotineScaleBigBlade",
                                                  "MovingCube",
                                                  "RotatingPlaneBig",
                                                  "RotatingPlaneBigPlane",
                                                  "RotatingPlaneBig2",
                                                  "RotatingPlaneBig2Plane",
                                                  "RotatingPlanes",
                                                  "RotatingPlanesPlane",
                                                  "BigTree1Forest",
                                                  "BigTree2Forest",
                                                  "BigTree3Forest",
                                                  "Bush1Forest",
                                                  "Bush2Forest",
                                                  "Bush3Forest",
                                                  "Coral1Forest",
                                                  "Coral2Forest",
                                                  "Coral3Forest",
                                                  "Coral4Forest",
                                                  "Coral5Forest",
                                                  "Coral6Forest",
                                                  "Fern1Forest",
                                                  "Fern2Forest",
                                                  "Fern3Forest",
                                                  "Floret1Forest",
                                                  "Floret2Forest",
                                                  "Floret3Forest",
                                                  "Flower1Forest",
                                                  "Flower2Forest",
                                                  "Flower3Forest",
                                                  "Tree1Forest",
                                                  "Tree2Forest",
                                                  "Road10",
                                                  "Road10Stripes",
                                                  "Road20",
                                                  "Road20Stripes",
                                                  "StartLine",
                                                  "FinishGate",
                                                  "FinishLine",
                                                  "Coin",
                                                  "Crown",
                                                  "Boot",
                                                  "Podium",
                                                  "Boost",
                                                  "BoostArrow1",
                                                  "BoostArrow2",
                                                  "BoostArrow3",
                                                  "Dust"};

// Locates one mesh: the file stem, the loaded model and the index into its meshes. The model
// pointer is not owned and is valid only while the fixture keeps that model.
struct MeshRef {
    std::string file;
    const tinygltf::Model* model = nullptr;
    int mesh = -1;
};

// Reads element i of an accessor as floats, whatever its component type. Components the accessor
// lacks stay 0, so a VEC3 comes back with w = 0. Integers are converted by value and not scaled to
// 0..1, which lets callers use the result as a vertex index or joint number. There is no bounds
// check on i, so callers loop up to the accessor's count.
glm::vec4 Element(const tinygltf::Model& m, int accessor, size_t i)
{
    const auto& acc = m.accessors.at(static_cast<size_t>(accessor));
    const auto& view = m.bufferViews.at(static_cast<size_t>(acc.bufferView));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // A byteStride of 0 means the elements are tightly packed, so the step is the element size: a
    // VEC3 of floats takes 3 * 4 = 12 bytes. Interleaved data gives its own stride.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * size);
    const unsigned char* p =
        m.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset + acc.byteOffset + stride * i;
    glm::vec4 out(0.0f);
    for (int c = 0; c < std::min(4, comps); ++c) {
        if (acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            // Copied with memcpy because the byte pointer carries no promise of alignment for a
            // wider type.
            std::memcpy(&out[c], p + c * 4, 4);
        } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            out[c] = static_cast<float>(p[c]);
        } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t v;
            std::memcpy(&v, p + c * 2, 2);
            out[c] = static_cast<float>(v);
        } else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            std::uint32_t v;
            std::memcpy(&v, p + c * 4, 4);
            // A float holds whole numbers exactly up to 16,777,216, so indices read this way stay
            // exact up to that value.
            out[c] = static_cast<float>(v);
        }
    }
    return out;
}

// Returns the accessor index of a named vertex attribute, or -1 when the primitive has none. Check
// for -1 before using it as an index, since the cast to size_t would turn it into a huge number.
int Attribute(const tinygltf::Primitive& prim, const std::string& name)
{
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
}

// Gathers the vertices of all the mesh's primitives into one list, in stored order and without
// following the indices. A corner stored several times for different normals appears several
// times. Each primitive must have a POSITION attribute.
std::vector<glm::vec3> Positions(const MeshRef& r)
{
    std::vector<glm::vec3> out;
    for (const auto& prim : r.model->meshes[static_cast<size_t>(r.mesh)].primitives) {
        const int pos = Attribute(prim, "POSITION");
        const size_t n = r.model->accessors[static_cast<size_t>(pos)].count;
        for (size_t i = 0; i < n; ++i) out.push_back(glm::vec3(Element(*r.model, pos, i)));
    }
    return out;
}

// Axis-aligned box that starts inside out, so the first point sets both corners. With no points
// Size() is about -2e9 on each axis, which fails any lower size limit instead of passing as a flat
// mesh.
struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
    glm::vec3 Size() const { return max - min; }
};

Bounds BoundsOf(const MeshRef& r)
{
    Bounds b;
    for (const auto& p : Positions(r)) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Shares one generator run between the tests of a suite, because running the tool and parsing its
// models for each test would be slow. Tests must treat the shared state as read-only, or the
// result of one would depend on the others.
class ModelgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        out_ = std::make_unique<TempFolder>();
        ASSERT_EQ(ToolTest::Run(MODELGEN_EXE, {out_->Path().string()}), 0);
        for (const auto& stem : ToolTest::Stems(out_->Path() / "Models", ".glb")) {
            tinygltf::TinyGLTF loader;
            std::string err, warn;
            // The map entry is created first and loaded in place, so the model is never copied.
            // Map nodes do not move, so pointers to the models stay valid as more are added.
            auto& model = models_[stem];
            ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &err, &warn, (out_->Path() / "Models" / (stem + ".glb")).string()))
                << stem << ": " << err;
        }
        // Indexing keeps duplicates: a second mesh of the same name becomes a second entry, which
        // the uniqueness test can then count.
        for (const auto& [file, model] : models_)
            for (size_t i = 0; i < model.meshes.size(); ++i)
                meshes_.emplace(model.meshes[i].name, MeshRef{file, &model, static_cast<int>(i)});
    }
    static void TearDownTestSuite()
    {
        // The index goes first because its entries point into models_.
        meshes_.clear();
        models_.clear();
        out_.reset();
    }

    // Derives the skin names from the loaded files: "SkinClassic" gives "Classic". A new skin file
    // is therefore picked up by the per-skin tests without a list to update. The prefix must stand
    // at the very start of the stem.
    static std::vector<std::string> Skins()
    {
        std::vector<std::string> skins;
        for (const auto& [file, model] : models_)
            if (file.rfind("Skin", 0) == 0) skins.push_back(file.substr(4));
        return skins;
    }
    // Throws on an unknown name, which GoogleTest reports as a failure of the running test. When a
    // name occurs more than once it returns just one of the entries, so uniqueness has to be
    // tested through meshes_.count.
    static const MeshRef& Mesh(const std::string& name)
    {
        auto it = meshes_.find(name);
        if (it == meshes_.end()) throw std::runtime_error("no mesh " + name);
        return it->second;
    }

    // Held for the whole suite, since later tests still read textures from this folder and compare
    // it with a second run.
    static std::unique_ptr<TempFolder> out_;
    static std::map<std::string, tinygltf::Model> models_;
    static std::multimap<std::string, MeshRef> meshes_;
};

std::unique_ptr<TempFolder> ModelgenTest::out_;
std::map<std::string, tinygltf::Model> ModelgenTest::models_;
std::multimap<std::string, MeshRef> ModelgenTest::meshes_;

// Generates again into a fresh folder and compares it with the fixture's. Anything that varies
// between runs, such as a clock value, an unseeded random number or the order of a hash table
// keyed by address, would show up here if it reached the output.
TEST_F(ModelgenTest, WritesTheSameBytesOnEveryRun)
{
    TempFolder second;
    ASSERT_EQ(ToolTest::Run(MODELGEN_EXE, {second.Path().string()}), 0);
    EXPECT_EQ(ToolTest::DifferingPaths(out_->Path(), second.Path()), std::vector<std::string>{});
}

TEST_F(ModelgenTest, RejectsAMissingOutputFolderArgument) { EXPECT_NE(ToolTest::Run(MODELGEN_EXE, {}), 0); }

TEST_F(ModelgenTest, EveryNameTheGameUsesExistsOnce)
{
    // A count of 0 means the mesh was not generated and 2 or more that its name is ambiguous; both
    // fail.
    for (const auto& name : kRequiredMeshes) EXPECT_EQ(meshes_.count(name), 1u) << name;
    std::set<std::string> seen;
    // Extends the uniqueness rule to meshes outside the required list. Insert reports false on the
    // second sighting of a name, so a repeat within a single file fails as well.
    for (const auto& [name, ref] : meshes_) EXPECT_TRUE(seen.insert(name).second) << name << " is in two files";
}

TEST_F(ModelgenTest, HasAtLeastTwelveSkinsEachWithThreePartsAndABodyTexture)
{
    const auto skins = Skins();
    EXPECT_GE(skins.size(), 12u);
    for (const auto& skin : skins) {
        for (const auto& part : kSkinParts) {
            // Asserted before the lookup on the next line, so an absent part is reported by name
            // and does not end the test through the exception in Mesh.
            ASSERT_EQ(meshes_.count(skin + part), 1u) << skin + part;
            EXPECT_EQ(Mesh(skin + part).file, "Skin" + skin);
        }
        int w = 0, h = 0, n = 0;
        const std::string tex = (out_->Path() / "Textures" / (skin + "Body.png")).string();
        // The final 4 asks for RGBA whatever the file stores. On failure the result is null and w
        // stays 0; the test goes on to the next skin, as freeing null does nothing.
        unsigned char* data = stbi_load(tex.c_str(), &w, &h, &n, 4);
        EXPECT_NE(data, nullptr) << tex;
        EXPECT_GT(w, 0);
        stbi_image_free(data);
    }
}

// Goes through every primitive of every mesh. The attributes are asserted first because the reads
// below use their accessor indices directly.
TEST_F(ModelgenTest, EveryMeshHasUnitNormalsUvsAndColours)
{
    for (const auto& [name, ref] : meshes_) {
        SCOPED_TRACE(name);
        for (const auto& prim : ref.model->meshes[static_cast<size_t>(ref.mesh)].primitives) {
            const int pos = Attribute(prim, "POSITION"), nor = Attribute(prim, "NORMAL");
            const int uv = Attribute(prim, "TEXCOORD_0"), col = Attribute(prim, "COLOR_0");
            ASSERT_GE(pos, 0);
            ASSERT_GE(nor, 0);
            ASSERT_GE(uv, 0);
            ASSERT_GE(col, 0);
            const size_t n = ref.model->accessors[static_cast<size_t>(pos)].count;
            ASSERT_GT(n, 0u);
            // glTF attributes run in parallel, with entry i of each describing vertex i, so their
            // counts must agree with the positions.
            EXPECT_EQ(ref.model->accessors[static_cast<size_t>(nor)].count, n);
            EXPECT_EQ(ref.model->accessors[static_cast<size_t>(uv)].count, n);
            EXPECT_EQ(ref.model->accessors[static_cast<size_t>(col)].count, n);
            // Indices are read as a triangle list, so a remainder would mean an incomplete last
            // triangle.
            EXPECT_EQ(ref.model->accessors[static_cast<size_t>(prim.indices)].count % 3, 0u);
            for (size_t i = 0; i < n; ++i) {
                // Asserted, not expected, so that a bad mesh stops at its first bad vertex and
                // does not print thousands of failures.
                ASSERT_NEAR(glm::length(glm::vec3(Element(*ref.model, nor, i))), 1.0f, 1e-3f) << "vertex " << i;
                const glm::vec4 c = Element(*ref.model, col, i);
                // Checks all four components. A colour stored without alpha is read with w = 0,
                // which is also in range.
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(c, glm::vec4(0.0f))) &&
                            glm::all(glm::lessThanEqual(c, glm::vec4(1.0f))))
                    << "vertex " << i;
            }
        }
    }
}

// A face whose winding disagrees with its normal is culled by the renderer and shows as a hole.
TEST_F(ModelgenTest, FacesAreWoundTheWayTheirNormalsPoint)
{
    for (const auto& [name, ref] : meshes_) {
        for (const auto& prim : ref.model->meshes[static_cast<size_t>(ref.mesh)].primitives) {
            const int pos = Attribute(prim, "POSITION"), nor = Attribute(prim, "NORMAL");
            const auto& idx = ref.model->accessors[static_cast<size_t>(prim.indices)];
            // Counted per primitive, so a mesh with many flipped faces gives one failure with a
            // total.
            int wrong = 0;
            for (size_t t = 0; t + 2 < idx.count; t += 3) {
                glm::vec3 p[3];
                // Two reads per corner: the index accessor gives the vertex number, and that
                // number selects the position.
                for (size_t k = 0; k < 3; ++k)
                    p[k] =
                        glm::vec3(Element(*ref.model, pos, static_cast<size_t>(Element(*ref.model, prim.indices, t + k).x)));
                // Only the normal of the triangle's first corner is compared; it need only lie on
                // the same side as the face, so smooth shading passes.
                const glm::vec3 n =
                    glm::vec3(Element(*ref.model, nor, static_cast<size_t>(Element(*ref.model, prim.indices, t).x)));
                // The cross product points to the side from which the corners run
                // counter-clockwise. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), and a normal of
                // (0,0,1) gives 1, which passes; swapping the last two corners gives -1. Zero
                // counts as wrong too, which catches triangles without area.
                if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) <= 0.0f) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << name;
        }
    }
}

// Allowed size of one mesh per axis, both ends included. Equal limits demand an exact value, as
// for the 6 by 10 footprint of Road10.
struct SizeRow {
    const char* mesh;
    glm::vec3 minSize;
    glm::vec3 maxSize;
};

// GoogleTest finds this overload by argument type and prints the mesh name for a row in place of
// its raw bytes.
void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.mesh; }

// Adds a table row as parameter to the fixture. The inherited suite set-up runs for this suite as
// well, so the models are generated and loaded for it separately.
class MeshSizeTest : public ModelgenTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(MeshSizeTest, BoundingBoxHasTheIntendedSize)
{
    const SizeRow& row = GetParam();
    const glm::vec3 size = BoundsOf(Mesh(row.mesh)).Size();
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(size[a], row.minSize[a]) << "axis " << a;
        EXPECT_LE(size[a], row.maxSize[a]) << "axis " << a;
    }
}

const float kAny = 100.0f;

// One test per row, with sizes in x, y, z order. The lambda names each test after its mesh, so a
// mesh may appear only once here and its name may hold only letters, digits and underscores, as
// GoogleTest requires of test names.
INSTANTIATE_TEST_SUITE_P(Models, MeshSizeTest,
                         ::testing::Values(SizeRow{"Eye", {0.2f, 0.2f, 0.2f}, {0.26f, 0.26f, 0.26f}},
                                           SizeRow{"CubeObstacles2", {3.0f, 0.95f, 0.95f}, {3.6f, 1.1f, 1.1f}},
                                           SizeRow{"CubeObstacles3", {5.2f, 0.95f, 0.95f}, {5.8f, 1.1f, 1.1f}},
                                           SizeRow{"CubeObstacles4", {7.4f, 0.95f, 0.95f}, {8.0f, 1.1f, 1.1f}},
                                           SizeRow{"CubeObstacles5", {9.6f, 0.95f, 0.95f}, {10.2f, 1.1f, 1.1f}},
                                           SizeRow{"Guillotine", {6.5f, 3.0f, 0.3f}, {8.0f, 4.0f, 1.0f}},
                                           SizeRow{"GuillotineBlade", {5.5f, 1.0f, 0.1f}, {6.6f, 1.5f, 0.4f}},
                                           SizeRow{"GuillotineScaleBlade", {5.5f, 2.5f, 0.1f}, {6.6f, 3.0f, 0.4f}},
                                           SizeRow{"GuillotineScaleBig", {7.0f, 4.2f, 0.3f}, {9.5f, 5.0f, 1.2f}},
                                           SizeRow{"GuillotineScaleBigBlade", {6.0f, 3.8f, 0.8f}, {7.6f, 4.3f, 1.2f}},
                                           SizeRow{"MovingCube", {1.0f, 1.0f, 1.0f}, {1.3f, 1.3f, 1.3f}},
                                           SizeRow{"RotatingPlaneBigPlane", {6.4f, 0.3f, 0.3f}, {6.8f, 0.8f, 0.8f}},
                                           SizeRow{"RotatingPlaneBig2Plane", {6.4f, 0.3f, 6.4f}, {6.8f, 0.8f, 6.8f}},
                                           SizeRow{"RotatingPlanesPlane", {3.0f, 0.3f, 0.3f}, {3.3f, 0.8f, 0.8f}},
                                           SizeRow{"BigTree1Forest", {1.5f, 4.0f, 1.5f}, {5.0f, 7.0f, 5.0f}},
                                           SizeRow{"BigTree2Forest", {1.5f, 4.0f, 1.5f}, {5.0f, 7.0f, 5.0f}},
                                           SizeRow{"BigTree3Forest", {1.5f, 4.0f, 1.5f}, {5.0f, 7.0f, 5.0f}},
                                           SizeRow{"Tree1Forest", {1.0f, 2.0f, 1.0f}, {3.0f, 4.0f, 3.0f}},
                                           SizeRow{"Tree2Forest", {1.0f, 2.0f, 1.0f}, {3.0f, 4.0f, 3.0f}},
                                           SizeRow{"Bush1Forest", {0.5f, 0.5f, 0.5f}, {2.2f, 1.2f, 2.2f}},
                                           SizeRow{"Bush3Forest", {0.5f, 0.5f, 0.5f}, {2.2f, 1.2f, 2.2f}},
                                           SizeRow{"Coral1Forest", {0.4f, 0.6f, 0.05f}, {2.0f, 1.6f, 2.0f}},
                                           SizeRow{"Coral6Forest", {0.4f, 0.6f, 0.4f}, {2.0f, 1.6f, 2.0f}},
                                           SizeRow{"Fern2Forest", {0.5f, 0.2f, 0.5f}, {2.5f, 0.8f, 2.5f}},
                                           SizeRow{"Floret1Forest", {0.2f, 0.3f, 0.2f}, {1.0f, 0.8f, 1.0f}},
                                           SizeRow{"Flower2Forest", {0.2f, 0.5f, 0.2f}, {1.0f, 1.2f, 1.0f}},
                                           SizeRow{"Road10", {6.0f, 0.3f, 10.0f}, {6.0f, 0.5f, 10.0f}},
                                           SizeRow{"Road20", {6.0f, 0.3f, 20.0f}, {6.0f, 0.5f, 20.0f}},
                                           SizeRow{"Road10Stripes", {5.4f, 0.005f, 9.5f}, {6.0f, 0.05f, 10.0f}},
                                           SizeRow{"StartLine", {6.0f, 0.005f, 0.5f}, {7.0f, 2.0f, 1.5f}},
                                           // Tall enough for the finish view to pass under its banner.
                                           SizeRow{"FinishGate", {6.5f, 6.0f, 0.3f}, {8.0f, 7.0f, 1.0f}},
                                           SizeRow{"Ground", {590.0f, 0.0f, 590.0f}, {610.0f, 0.01f, 610.0f}},
                                           SizeRow{"Coin", {0.6f, 0.6f, 0.06f}, {0.7f, 0.7f, 0.15f}},
                                           SizeRow{"Crown", {0.45f, 0.3f, 0.45f}, {0.7f, 0.5f, 0.7f}},
                                           SizeRow{"Boot", {0.25f, 0.85f, 0.4f}, {0.5f, 1.1f, 0.8f}},
                                           SizeRow{"Podium", {2.4f, 1.12f, 2.4f}, {3.4f, 1.12f, 3.4f}},
                                           SizeRow{"Boost", {0.8f, 0.03f, 1.8f}, {1.1f, 0.1f, 2.1f}},
                                           SizeRow{"BoostArrow2", {0.5f, 0.01f, 0.3f}, {0.9f, 0.05f, 0.6f}},
                                           SizeRow{"Dust", {0.3f, 0.3f, 0.3f}, {0.7f, 0.7f, 0.7f}},
                                           SizeRow{"ClassicMiddle", {0.8f, 1.0f, 1.0f}, {0.8f, 1.0f, 1.0f}}),
                         [](const ::testing::TestParamInfo<SizeRow>& info) { return std::string(info.param.mesh); });

// Where each piece's origin sits matters to the templates that place them.
TEST_F(ModelgenTest, PiecesSitOnTheirIntendedOrigins)
{
    // A road piece has its surface at y = 0, begins at z = 0 and is centred across x, so pieces
    // can be laid end to end by moving each one along z by its length.
    const Bounds road = BoundsOf(Mesh("Road10"));
    EXPECT_NEAR(road.max.y, 0.0f, 1e-5f);
    EXPECT_NEAR(road.min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(road.min.x, -road.max.x, 1e-5f);
    // Together with the height of 1.12 in the size table, this puts the underside of the podium at
    // y = 0.
    EXPECT_NEAR(BoundsOf(Mesh("Podium")).max.y, 1.12f, 1e-4f);
    EXPECT_NEAR(BoundsOf(Mesh("GuillotineBlade")).max.y, 0.0f, 1e-4f) << "a blade hangs from its origin";
    const Bounds coin = BoundsOf(Mesh("Coin"));
    // The sum of the two corners is twice the box centre, so it is near zero only when the coin is
    // centred on its origin on all three axes.
    EXPECT_LT(glm::length(coin.min + coin.max), 1e-3f) << "a coin spins about its centre";
    // Standing pieces rest on their origin; round ones may sink a little into the ground, never float.
    for (const char* standing : {"CubeObstacles3", "MovingCube", "Tree1Forest", "Bush2Forest", "Flower1Forest", "Crown"}) {
        EXPECT_LE(BoundsOf(Mesh(standing)).min.y, 0.01f) << standing << " floats";
        EXPECT_GE(BoundsOf(Mesh(standing)).min.y, -0.1f) << standing << " is buried";
    }
    EXPECT_NEAR(BoundsOf(Mesh("Boot")).max.y, 0.0f, 1e-4f) << "the boot hangs from its hip";
}

// Checks each skin against one common body: a middle of length 1 along z, 0.8 wide and 1 high,
// with a cap for either end. Keeping these numbers the same for all skins lets one skin replace
// another without changing how the parts are placed.
TEST_F(ModelgenTest, RacerPartsHaveTheBodySize)
{
    for (const auto& skin : Skins()) {
        SCOPED_TRACE(skin);
        const Bounds middle = BoundsOf(Mesh(skin + "Middle"));
        EXPECT_NEAR(middle.min.z, 0.0f, 1e-5f);
        EXPECT_NEAR(middle.max.z, 1.0f, 1e-5f);
        EXPECT_NEAR(middle.Size().x, 0.8f, 1e-3f);
        EXPECT_NEAR(middle.Size().y, 1.0f, 1e-3f);
        // Each cap is modelled around its own origin, with its joining ring near z = 0. The rear
        // one extends towards -z and the front one mainly towards +z, and both may reach slightly
        // past the joint.
        const Bounds back = BoundsOf(Mesh(skin + "Back")), front = BoundsOf(Mesh(skin + "Forward"));
        EXPECT_LE(back.max.z, 0.06f);
        EXPECT_LE(back.min.z, -0.05f);
        EXPECT_GE(back.min.z, -1.1f);
        EXPECT_GE(front.min.z, -0.2f);
        EXPECT_GE(front.max.z, 0.4f);
        EXPECT_LE(front.max.z, 0.8f);
        for (const Bounds& cap : {back, front}) {
            // Caps share the body's ground level at y = 0 but may be wider and taller than it,
            // which leaves room for features that stick out.
            EXPECT_NEAR(cap.min.y, 0.0f, 1e-3f);
            EXPECT_LE(cap.max.y, 1.4f);
            EXPECT_LE(cap.Size().x, 1.5f);
        }
    }
}

// Checks the skin that lets the middle stretch between two joints. Each vertex is weighted by its
// z, so moving the head joint away from the tail spreads the body evenly between them.
TEST_F(ModelgenTest, SkinnedMiddleSpansFromTailToHead)
{
    for (const auto& skin : Skins()) {
        SCOPED_TRACE(skin);
        const MeshRef& ref = Mesh(skin + "Middle");
        const tinygltf::Model& m = *ref.model;
        const tinygltf::Node* node = nullptr;
        // The skin belongs to the node and not to the mesh, so the node that carries this mesh has
        // to be found first.
        for (const auto& n : m.nodes)
            if (n.mesh == ref.mesh) node = &n;
        ASSERT_NE(node, nullptr);
        ASSERT_GE(node->skin, 0);
        const tinygltf::Skin& s = m.skins[static_cast<size_t>(node->skin)];
        // The order matters as well as the names: JOINTS_0 stores positions in this list, so 0
        // means the tail and 1 the head in the weight loop below.
        ASSERT_EQ(s.joints.size(), 2u);
        EXPECT_EQ(m.nodes[static_cast<size_t>(s.joints[0])].name, "Tail");
        EXPECT_EQ(m.nodes[static_cast<size_t>(s.joints[1])].name, "Head");
        ASSERT_GE(s.inverseBindMatrices, 0);
        const auto& ibm = m.accessors[static_cast<size_t>(s.inverseBindMatrices)];
        ASSERT_EQ(ibm.type, TINYGLTF_TYPE_MAT4);
        const auto& view = m.bufferViews[static_cast<size_t>(ibm.bufferView)];
        glm::mat4 inv[2];
        // glTF stores matrices column by column, as glm does, so both can be copied in one block
        // of 2 * 64 = 128 bytes.
        std::memcpy(inv, m.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset + ibm.byteOffset,
                    sizeof inv);
        EXPECT_EQ(inv[0], glm::mat4(1.0f));
        // Column 3 holds the translation. The -1 takes a vertex at z = 1 to the origin of the head
        // joint, while the tail's identity matrix leaves it bound at z = 0.
        EXPECT_NEAR(inv[1][3].z, -1.0f, 1e-6f) << "the head is bound at z = 1";

        const auto& prim = m.meshes[static_cast<size_t>(ref.mesh)].primitives[0];
        const int pos = Attribute(prim, "POSITION"), jnt = Attribute(prim, "JOINTS_0"), wgt = Attribute(prim, "WEIGHTS_0");
        const int uv = Attribute(prim, "TEXCOORD_0");
        ASSERT_GE(jnt, 0);
        ASSERT_GE(wgt, 0);
        // Set when a vertex lies exactly on an end and follows that end's joint alone. The checks
        // inside the loop would also hold for a middle that stops short of its ends, so these
        // flags prove that both ends are reached.
        bool atTail = false, atHead = false;
        for (size_t i = 0; i < m.accessors[static_cast<size_t>(pos)].count; ++i) {
            const glm::vec3 p(Element(m, pos, i));
            const glm::vec4 j = Element(m, jnt, i), w = Element(m, wgt, i);
            float tail = 0.0f, head = 0.0f;
            for (int k = 0; k < 4; ++k) {
                ASSERT_TRUE(j[k] == 0.0f || j[k] == 1.0f) << "joint index " << j[k];
                (j[k] == 0.0f ? tail : head) += w[k];
            }
            ASSERT_NEAR(tail + head, 1.0f, 1e-5f);
            ASSERT_NEAR(head, p.z, 1e-5f) << "head weight follows z";
            ASSERT_NEAR(Element(m, uv, i).x, p.z, 1e-5f) << "the texture tiles along u, the body's length";
            atTail |= p.z == 0.0f && tail == 1.0f;
            atHead |= p.z == 1.0f && head == 1.0f;
        }
        EXPECT_TRUE(atTail);
        EXPECT_TRUE(atHead);
    }
}

// The skin data places the eyes; each racer file marks where they sit on its face, in the head's space.
TEST_F(ModelgenTest, EyeMarkersSitMirroredOnTheFace)
{
    for (const auto& skin : Skins()) {
        SCOPED_TRACE(skin);
        const tinygltf::Model& m = models_.at("Skin" + skin);
        // Returns the first node with the given name, or null, so the results are asserted before
        // they are used.
        auto find = [&](const std::string& name) -> const tinygltf::Node* {
            for (const auto& n : m.nodes)
                if (n.name == name) return &n;
            return nullptr;
        };
        const tinygltf::Node* head = find("Head");
        const tinygltf::Node* left = find("EyeLeft");
        const tinygltf::Node* right = find("EyeRight");
        ASSERT_TRUE(head && left && right);
        // tinygltf leaves translation empty when a node does not give one, so the size is checked
        // before the components are read.
        ASSERT_EQ(left->translation.size(), 3u);
        ASSERT_EQ(right->translation.size(), 3u);
        int children = 0;
        // Counts the head's children whose names start with "Eye"; a marker under another parent,
        // or a third one, changes the total.
        for (int c : head->children) children += (m.nodes[static_cast<size_t>(c)].name.rfind("Eye", 0) == 0);
        EXPECT_EQ(children, 2) << "eyes hang under the head";
        EXPECT_LT(left->translation[0], 0.0) << "the game looks along +z with +x on its right";
        // Mirrored means opposite x and equal y: a left eye at x = -0.2 needs its partner at x =
        // 0.2 and the same height.
        EXPECT_DOUBLE_EQ(left->translation[0], -right->translation[0]);
        EXPECT_DOUBLE_EQ(left->translation[1], right->translation[1]);
        EXPECT_GT(left->translation[1], 0.5);
        EXPECT_GT(left->translation[2], 0.3) << "on the front of the face";
    }
}

// The caps close the body: the middle's end rings lie on the rear cap (at the tail) and on the front cap (at the head).
TEST_F(ModelgenTest, CapsMeetTheMiddleWithoutGaps)
{
    for (const auto& skin : Skins()) {
        SCOPED_TRACE(skin);
        const auto middle = Positions(Mesh(skin + "Middle"));
        const auto back = Positions(Mesh(skin + "Back")), front = Positions(Mesh(skin + "Forward"));
        // Looks for a cap vertex at z = 0 in the cap's own space whose x and y match the given
        // point within 1e-4. Real vertices have to coincide; a point that only falls on an edge of
        // the cap does not count.
        auto onSeam = [](const std::vector<glm::vec3>& cap, glm::vec2 xy) {
            for (const auto& p : cap)
                if (std::abs(p.z) < 1e-4f && glm::length(glm::vec2(p) - xy) < 1e-4f) return true;
            return false;
        };
        int missing = 0;
        for (const auto& p : middle) {
            if (p.z == 0.0f && !onSeam(back, glm::vec2(p))) ++missing;
            // The head end of the middle is at z = 1, but the front cap has its ring at its own z
            // = 0, so only x and y are compared.
            if (p.z == 1.0f && !onSeam(front, glm::vec2(p))) ++missing;
        }
        EXPECT_EQ(missing, 0);
    }
}

// The middle's texture repeats along the body while it stretches and wraps around it: the step from one edge
// to the opposite one must look like any step inside the texture (a stripe edge may fall there, a cut may not).
TEST_F(ModelgenTest, BodyTexturesTileWithoutSeams)
{
    for (const auto& skin : Skins()) {
        SCOPED_TRACE(skin);
        int w = 0, h = 0, n = 0;
        const std::string path = (out_->Path() / "Textures" / (skin + "Body.png")).string();
        unsigned char* d = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(d, nullptr);
        // Pixels are stored row by row with 4 bytes each. In an image 256 wide, the green value at
        // x = 2, y = 1 is byte (256 + 2) * 4 + 1 = 1033.
        auto px = [&](int x, int y, int c) { return static_cast<float>(d[(y * w + x) * 4 + c]) / 255.0f; };
        // Mean absolute colour difference between two columns, from 0 to 1. Alpha is left out, and
        // dividing by the number of samples makes the result independent of the image height.
        auto columnDiff = [&](int x0, int x1) {
            float s = 0.0f;
            for (int y = 0; y < h; ++y)
                for (int c = 0; c < 3; ++c) s += std::abs(px(x0, y, c) - px(x1, y, c));
            return s / static_cast<float>(h * 3);
        };
        auto rowDiff = [&](int y0, int y1) {
            float s = 0.0f;
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) s += std::abs(px(x, y0, c) - px(x, y1, c));
            return s / static_cast<float>(w * 3);
        };
        // The largest step between neighbours inside the image sets the scale for the wrap-around
        // step, so a striped texture may change sharply at its border where a smooth one may not.
        float adjacentColumns = 0.0f, adjacentRows = 0.0f;
        for (int x = 0; x + 1 < w; ++x) adjacentColumns = std::max(adjacentColumns, columnDiff(x, x + 1));
        for (int y = 0; y + 1 < h; ++y) adjacentRows = std::max(adjacentRows, rowDiff(y, y + 1));
        // Compares the last column with the first, which meet when u repeats. With a largest inner
        // step of 0.1 the limit is 0.125 + 0.0078, about 0.133. The constant of two colour levels
        // leaves a plain texture, whose inner steps are all 0, some room for rounding.
        EXPECT_LE(columnDiff(w - 1, 0), 1.25f * adjacentColumns + 2.0f / 255.0f) << "seam along the body";
        EXPECT_LE(rowDiff(h - 1, 0), 1.25f * adjacentRows + 2.0f / 255.0f) << "seam around the body";
        stbi_image_free(d);
    }
}

} // namespace
