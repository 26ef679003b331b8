/*
 * Turns the bytes of a binary glTF file into a Model that owns its meshes. FromGlb() parses the
 * container with tinygltf, then AppendPrimitive() merges the primitives of each glTF mesh into one
 * Mesh, reading attributes through AccessorReader, which checks ranges before it touches a buffer.
 * The skin is looked up once all primitives are in, because the link from mesh to skin sits in the
 * nodes. Mesh::Apply() comes last, as it checks the finished whole. Bad data surfaces as
 * std::runtime_error with the path in its message.
 */
#include "engine/render/Model.h"

#include "engine/render/ImageFile.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

// Embedded images are not ours to decode here; textures come from PNG resources.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    // Reporting success lets a file with embedded pictures load although none is decoded.
    return true;
}

// Sums and products of counts and offsets from the file; false when they do not fit.
bool Add(std::size_t a, std::size_t b, std::size_t& out) { return !__builtin_add_overflow(a, b, &out); }
bool Mul(std::size_t a, std::size_t b, std::size_t& out) { return !__builtin_mul_overflow(a, b, &out); }

// Reads typed elements out of the parsed file's buffers. It holds a reference to the glTF model
// and so must not outlive it.
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& model, const std::string& where) : model_(model), where_(where) {}

    // Reads `components` values per element as floats (normalised integers scaled to 0..1 or -1..1).
    void Floats(int accessorIndex, int components, const char* what, std::vector<float>& out) const
    {
        const tinygltf::Accessor& a = Accessor(accessorIndex, what);
        // Element types that ComponentsOf() does not list count as 0 components and fail here too.
        if (ComponentsOf(a.type) != components)
            Fail(what,
                 "has " + std::to_string(ComponentsOf(a.type)) + " components, expected " + std::to_string(components));
        const std::uint8_t* base = nullptr;
        std::size_t stride = 0;
        Locate(a, what, base, stride);
        // Locate() has already held the count against the buffer, so an oversized count fails
        // before memory is reserved for it.
        out.resize(a.count * components);
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) out[i * components + c] = Component(a, base + i * stride, c, what, true);
    }

    // Like Floats but accepts 3 or 4 components (colours); returns the count found.
    int FloatsAnyOf(int accessorIndex, int minComponents, int maxComponents, const char* what, std::vector<float>& out) const
    {
        const tinygltf::Accessor& a = Accessor(accessorIndex, what);
        const int n = ComponentsOf(a.type);
        if (n < minComponents || n > maxComponents) Fail(what, "has an unexpected element type");
        Floats(accessorIndex, n, what, out);
        // The caller needs the count to step through `out`: two colours of 3 components fill 6
        // floats.
        return n;
    }

    // Reads whole numbers without the detour through float that Floats() takes, since a float is
    // exact only up to 2^24 and larger indices could be rounded. Narrower types are widened to 32
    // bits.
    void Integers(int accessorIndex, int components, const char* what, std::vector<std::uint32_t>& out) const
    {
        const tinygltf::Accessor& a = Accessor(accessorIndex, what);
        if (ComponentsOf(a.type) != components) Fail(what, "has an unexpected element type");
        const std::uint8_t* base = nullptr;
        std::size_t stride = 0;
        Locate(a, what, base, stride);
        // Indices and joints are unsigned integers; a float or signed one has no meaning as an index.
        const std::size_t size = ComponentSize(a.componentType);
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            Fail(what, "is not made of unsigned integers");
        out.resize(a.count * components);
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) {
                // Components of one element lie side by side; only whole elements are `stride`
                // apart.
                const std::uint8_t* p = base + i * stride + static_cast<std::size_t>(c) * size;
                std::uint32_t v = 0;
                if (size == 1)
                    v = p[0];
                else if (size == 2) {
                    std::uint16_t v16;
                    // Copied rather than read through a cast pointer, because offsets from the
                    // file need not be aligned for the type.
                    std::memcpy(&v16, p, 2);
                    v = v16;
                } else {
                    std::memcpy(&v, p, 4);
                }
                out[i * components + c] = v;
            }
    }

    std::size_t Count(int accessorIndex, const char* what) const { return Accessor(accessorIndex, what).count; }

    // Builds messages such as "a.glb: mesh 'Body': NORMAL count differs from POSITION", so
    // `message` has to read on from `what`.
    [[noreturn]] void Fail(const char* what, const std::string& message) const
    {
        throw std::runtime_error(where_ + ": " + what + " " + message);
    }

private:
    const tinygltf::Accessor& Accessor(int index, const char* what) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size())
            Fail(what, "refers to a missing accessor");
        const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps some of its values in a separate list; reading the base data
        // alone would give wrong values without an error.
        if (a.sparse.isSparse) Fail(what, "is a sparse accessor (not supported)");
        return a;
    }

    static int ComponentsOf(int type)
    {
        switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
        }
    }

    static std::size_t ComponentSize(int componentType)
    {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        // Size 0 makes the element size 0, which Locate() refuses before anything is read.
        default: return 0;
        }
    }

    // Finds the first element and the distance between elements, and makes sure the last one ends
    // inside both the view and the buffer, so callers can read `count` elements without further
    // checks. With a count of 0, `base` may point at the end of the data and must not be read.
    void Locate(const tinygltf::Accessor& a, const char* what, const std::uint8_t*& base, std::size_t& stride) const
    {
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
            Fail(what, "has no buffer view");
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) Fail(what, "has no buffer");
        const auto& data = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t elementSize = ComponentSize(a.componentType) * static_cast<std::size_t>(ComponentsOf(a.type));
        if (elementSize == 0) Fail(what, "has an unknown component type");
        // A stride of 0 means tightly packed: a float vec3 then advances 12 bytes, while
        // interleaved vertices may state 32.
        stride = view.byteStride ? view.byteStride : elementSize;
        // Every count, stride and offset comes from the file: a wrapped sum would pass any bounds check.
        std::size_t viewEnd = 0, start = 0, span = 0, end = 0, inView = 0;
        if (!Add(view.byteOffset, view.byteLength, viewEnd) || viewEnd > data.size())
            Fail(what, "has a buffer view past the end of its buffer");
        if (!Add(view.byteOffset, a.byteOffset, start) || start > data.size())
            Fail(what, "starts past the end of its buffer");
        // The last element needs only its own size, not a full stride: 3 float vec3 at stride 32
        // span 2 * 32 + 12 = 76 bytes. An empty accessor is kept out because count - 1 would wrap.
        if (a.count > 0) {
            if (!Mul(a.count - 1, stride, span) || !Add(span, elementSize, span) || !Add(start, span, end) ||
                end > data.size() || !Add(a.byteOffset, span, inView) || inView > view.byteLength)
                Fail(what, "reaches past the end of its buffer");
        }
        base = data.data() + start;
    }

    float Component(const tinygltf::Accessor& a, const std::uint8_t* element, int c, const char* what, bool normalise) const
    {
        const std::size_t size = ComponentSize(a.componentType);
        const std::uint8_t* p = element + static_cast<std::size_t>(c) * size;
        // With `normalise` set, 8- and 16-bit integers are scaled whether or not the file marks
        // them normalised, so a byte weight of 255 reads as 1.0.
        const bool scale = normalise && (a.normalized || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT);
        switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return scale ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(p[0]);
            // The signed range has one more negative value: -128 / 127 is about -1.008, hence the
            // clamp. The 16-bit case below does the same for -32768.
            return scale ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return scale ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return scale ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
        default: Fail(what, "has an unknown component type");
        }
    }

    const tinygltf::Model& model_;
    std::string where_;
};

// Gives the accessor index of an attribute, or -1 when the primitive lacks it; callers test the
// sign before reading.
int Attribute(const tinygltf::Primitive& p, const char* name)
{
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Appends one primitive as vertices, indices and a sub-mesh. Primitives share one vertex list, so
// every basic stream grows by the same number of entries even when the file lacks it; otherwise
// the next primitive's data would start at different places. `anySkin` carries over from one
// primitive of the mesh to the next.
void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const AccessorReader& read, Mesh& mesh,
                     bool& anySkin)
{
    const int position = Attribute(prim, "POSITION");
    if (position < 0) read.Fail("primitive", "has no POSITION");
    // tinygltf uses -1 for a mode that was not given, and glTF's default is triangles.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) read.Fail("primitive", "is not made of triangles");
    (void)model;
    // Vertices already in the mesh. The file numbers each primitive's vertices from 0, so this is
    // added to its indices: after a primitive of 4 vertices, index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(mesh.Positions().size());
    std::vector<float> f;
    read.Floats(position, 3, "POSITION", f);
    const std::size_t n = f.size() / 3;
    for (std::size_t i = 0; i < n; ++i) mesh.Positions().emplace_back(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]);

    auto& normals = mesh.Normals();
    if (const int a = Attribute(prim, "NORMAL"); a >= 0) {
        read.Floats(a, 3, "NORMAL", f);
        if (f.size() / 3 != n) read.Fail("NORMAL", "count differs from POSITION");
        for (std::size_t i = 0; i < n; ++i) normals.emplace_back(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]);
    } else {
        // The zeros are the starting sums for the loop at the end. Mesh::Apply() computes normals
        // only when the whole stream is empty, so it would not fill this gap.
        normals.resize(base + n, glm::vec3(0.0f)); // computed below from the triangles
    }
    if (const int a = Attribute(prim, "TEXCOORD_0"); a >= 0) {
        read.Floats(a, 2, "TEXCOORD_0", f);
        if (f.size() / 2 != n) read.Fail("TEXCOORD_0", "count differs from POSITION");
        // glTF counts v from the top of the image; here it is flipped, so 0.25 becomes 0.75.
        for (std::size_t i = 0; i < n; ++i) mesh.Uvs().emplace_back(f[i * 2], 1.0f - f[i * 2 + 1]);
    } else {
        mesh.Uvs().resize(base + n, glm::vec2(0.0f));
    }
    if (const int a = Attribute(prim, "COLOR_0"); a >= 0) {
        const int c = read.FloatsAnyOf(a, 3, 4, "COLOR_0", f);
        if (f.size() / c != n) read.Fail("COLOR_0", "count differs from POSITION");
        for (std::size_t i = 0; i < n; ++i)
            mesh.Colors().emplace_back(f[i * c], f[i * c + 1], f[i * c + 2], c == 4 ? f[i * c + 3] : 1.0f);
    } else {
        mesh.Colors().resize(base + n, glm::vec4(1.0f));
    }
    MeshSkin& skin = mesh.Skin();
    const int joints = Attribute(prim, "JOINTS_0"), weights = Attribute(prim, "WEIGHTS_0");
    if (joints >= 0 && weights >= 0) {
        // Stays set for the rest of the mesh, so later primitives without weights are padded and
        // FromGlb() looks for a skin.
        anySkin = true;
        std::vector<std::uint32_t> j;
        read.Integers(joints, 4, "JOINTS_0", j);
        read.Floats(weights, 4, "WEIGHTS_0", f);
        if (j.size() / 4 != n || f.size() / 4 != n) read.Fail("JOINTS_0", "count differs from POSITION");
        // Earlier primitives without weights added nothing here. Catching up to `base` first keeps
        // the skin streams in step with the positions, with the skipped vertices bound fully to
        // joint 0.
        skin.joints.resize(base);
        skin.weights.resize(base, glm::vec4(1, 0, 0, 0));
        for (std::size_t i = 0; i < n; ++i) {
            glm::u8vec4 jv;
            for (int k = 0; k < 4; ++k) {
                // Joints are stored as bytes, where 256 would silently turn into joint 0. The
                // lower limit on joints per mesh is checked in Mesh::Apply().
                if (j[i * 4 + k] > 255) read.Fail("JOINTS_0", "uses a joint index above 255");
                jv[k] = static_cast<std::uint8_t>(j[i * 4 + k]);
            }
            skin.joints.push_back(jv);
            skin.weights.emplace_back(f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]);
        }
    } else if (anySkin) {
        skin.joints.resize(base + n, glm::u8vec4(0));
        skin.weights.resize(base + n, glm::vec4(1, 0, 0, 0));
    }

    const auto firstIndex = static_cast<std::uint32_t>(mesh.Indices().size());
    if (prim.indices >= 0) {
        std::vector<std::uint32_t> idx;
        read.Integers(prim.indices, 1, "indices", idx);
        for (std::uint32_t i : idx) {
            // Tested against this primitive's own count before `base` is added. A larger index
            // could land on a later primitive's vertex, which Mesh::Apply() would accept.
            if (i >= n) read.Fail("indices", "refer to a vertex the primitive does not have");
            mesh.Indices().push_back(base + i);
        }
    } else {
        for (std::uint32_t i = 0; i < n; ++i) mesh.Indices().push_back(base + i);
    }
    const auto count = static_cast<std::uint32_t>(mesh.Indices().size()) - firstIndex;
    if (count % 3 != 0) read.Fail("indices", "do not make whole triangles");
    // One sub-mesh for each primitive in file order, so primitive i is drawn with material slot i.
    mesh.SubMeshes().push_back({firstIndex, count});

    if (Attribute(prim, "NORMAL") < 0) {
        // The same area-weighted sum as Mesh::ComputeNormals(), but limited to this primitive's
        // triangles so that normals read from the file for other primitives stay untouched.
        for (std::uint32_t t = firstIndex; t + 2 < firstIndex + count; t += 3) {
            const auto& idx = mesh.Indices();
            const auto& p = mesh.Positions();
            const glm::vec3 nrm = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            for (int k = 0; k < 3; ++k) normals[idx[t + k]] += nrm;
        }
        for (std::size_t i = base; i < base + n; ++i) {
            const float len = glm::length(normals[i]);
            normals[i] = len > 1e-12f ? normals[i] / len : glm::vec3(0, 1, 0);
        }
    }
}

} // namespace

std::unique_ptr<Model> Model::FromGlb(std::span<const std::uint8_t> bytes, const std::string& path)
{
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    if (bytes.empty()) throw std::runtime_error("Model file is empty: " + path);
    // The loader takes the length as an unsigned int, so the cast below would cut off a larger
    // size.
    if (bytes.size() > std::numeric_limits<unsigned>::max()) throw std::runtime_error("Model file is too large: " + path);
    bool loaded = false;
    try {
        loaded = loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    } catch (const std::exception& e) {
        // An exception from the parser joins the path of a reported error, so callers meet one
        // kind of failure.
        error = e.what();
    }
    if (!loaded) throw std::runtime_error("Model file cannot be read: " + path + (error.empty() ? "" : " (" + error + ")"));

    auto model = std::make_unique<Model>();
    model->path_ = path;
    for (std::size_t m = 0; m < gltf.meshes.size(); ++m) {
        const tinygltf::Mesh& src = gltf.meshes[m];
        // An unnamed mesh is named after its position, so the third one becomes "Mesh2". That can
        // clash with a name given in the file, which the next check reports.
        const std::string name = src.name.empty() ? "Mesh" + std::to_string(m) : src.name;
        // FindMesh() returns the first match, so a second mesh of the same name could not be
        // reached by name.
        if (model->FindMesh(name)) throw std::runtime_error(path + ": two meshes are named '" + name + "'");
        const AccessorReader read(gltf, path + ": mesh '" + name + "'");
        auto mesh = std::make_unique<Mesh>(name);
        bool anySkin = false;
        for (const auto& prim : src.primitives) AppendPrimitive(gltf, prim, read, *mesh, anySkin);

        // The skin of the first node that shows this mesh with one.
        if (anySkin) {
            const tinygltf::Skin* skin = nullptr;
            for (const auto& node : gltf.nodes)
                if (node.mesh == static_cast<int>(m) && node.skin >= 0 &&
                    static_cast<std::size_t>(node.skin) < gltf.skins.size()) {
                    skin = &gltf.skins[static_cast<std::size_t>(node.skin)];
                    break;
                }
            // The joint numbers in the vertices index a skin's joint list and mean nothing without
            // one.
            if (!skin) read.Fail("skin", "weights are given but no node binds the mesh to a skin");
            MeshSkin& out = mesh->Skin();
            for (int joint : skin->joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= gltf.nodes.size())
                    read.Fail("skin", "names a missing joint node");
                // The order must be kept, since JOINTS_0 values index this list. Names are stored
                // because the glTF nodes are gone once loading ends.
                out.jointNames.push_back(gltf.nodes[static_cast<std::size_t>(joint)].name);
            }
            if (skin->inverseBindMatrices >= 0) {
                std::vector<float> f;
                read.Floats(skin->inverseBindMatrices, 16, "inverseBindMatrices", f);
                if (f.size() / 16 != out.jointNames.size())
                    read.Fail("inverseBindMatrices", "count differs from the joints");
                // Both glTF and glm store matrices column by column, so the 16 floats are taken
                // over without a transpose.
                for (std::size_t j = 0; j < out.jointNames.size(); ++j)
                    out.inverseBindMatrices.push_back(glm::make_mat4(&f[j * 16]));
            } else {
                // In glTF, absent bind matrices mean identity. Mesh::Apply() still wants one for
                // each joint.
                out.inverseBindMatrices.assign(out.jointNames.size(), glm::mat4(1.0f));
            }
        }
        try {
            mesh->Apply();
        } catch (const std::invalid_argument& e) {
            // Rethrown as the type the other load errors use, with the path in front, since Mesh
            // knows only its own name.
            throw std::runtime_error(path + ": " + e.what());
        }
        model->meshes_.push_back(std::move(mesh));
    }
    return model;
}

// Reads the whole file and hands it to FromGlb(); the path given here also appears in that
// function's error messages.
std::unique_ptr<Model> Model::LoadFile(const std::filesystem::path& path)
{
    const auto bytes = ImageFile::ReadFileBytes(path, "Model");
    return FromGlb(bytes, path.string());
}

// Compares exact names in file order and returns null when none matches. The mesh still belongs to
// the model, so the pointer must not be deleted or kept longer than the model.
Mesh* Model::FindMesh(std::string_view name) const
{
    for (const auto& m : meshes_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

// For callers that cannot go on without the mesh: a missing name throws, where FindMesh() returns
// null.
Mesh& Model::GetMesh(std::string_view name) const
{
    if (Mesh* m = FindMesh(name)) return *m;
    throw std::runtime_error(path_ + ": no mesh named '" + std::string(name) + "'");
}

} // namespace Engine
