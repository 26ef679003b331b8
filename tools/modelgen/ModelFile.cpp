/*
 * Collects meshes, nodes and skins and writes them as one binary glTF file. The Add methods return
 * or take plain indices into the lists, and Write keeps the order of those lists, so the same
 * indices are valid in the file. Write first packs each mesh into the single buffer, with a view
 * and an accessor for each attribute, then adds the skins and last the node tree. It builds a
 * fresh model each time and leaves the collected data unchanged.
 */
#include "ModelFile.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <stdexcept>

namespace ModelGen {

namespace {

// Appends raw bytes to the single buffer, 4-byte aligned with zero padding, and returns a view on them.
int AddView(tinygltf::Model& model, const void* data, size_t bytes, int target)
{
    // The padding goes in before the new block, so its offset is a multiple of 4 as float data
    // needs. Three 16-bit indices take 6 bytes, and the next view then starts after 2 bytes of
    // padding, which do not count towards either length.
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    const size_t offset = buffer.size();
    buffer.resize(offset + bytes);
    std::memcpy(buffer.data() + offset, data, bytes);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = bytes;
    view.target = target;
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

// Describes a whole view as count tightly packed elements. The count is in elements and not in
// bytes or single numbers: a mesh of 300 vertices has 300 here for positions and for UVs alike.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, size_t count, bool normalized = false)
{
    tinygltf::Accessor acc;
    acc.bufferView = view;
    acc.componentType = componentType;
    acc.type = type;
    acc.count = count;
    acc.normalized = normalized;
    model.accessors.push_back(acc);
    return static_cast<int>(model.accessors.size()) - 1;
}

} // namespace

// An empty mesh is refused here because it would have no valid bounds for its position accessor.
// The builder is taken by value, so changes made to the caller's copy afterwards do not reach the
// file.
int ModelFile::AddMesh(MeshBuilder mesh)
{
    if (mesh.Vertices().empty()) throw std::logic_error("mesh " + mesh.Name() + " in " + fileName_ + " is empty");
    meshes_.push_back(std::move(mesh));
    return static_cast<int>(meshes_.size()) - 1;
}

// The returned index serves as the parent of later nodes and as a joint in AddTwoJointSkin. A
// negative parent makes the node a root of the scene. The angles are in degrees and are stored as
// a quaternion.
int ModelFile::AddNode(const std::string& name, int mesh, const glm::vec3& translation, int parent,
                       const glm::vec3& eulerDegrees)
{
    Node node;
    node.name = name;
    node.mesh = mesh;
    node.translation = translation;
    node.rotation = glm::quat(glm::radians(eulerDegrees));
    node.parent = parent;
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
}

// The order tail, head fixes the joint numbers: Write lists the tail as joint 0 and the head as
// joint 1, matching the x and y weights of a vertex. An unknown mesh node index throws.
void ModelFile::AddTwoJointSkin(int meshNode, int tailNode, int headNode)
{
    skins_.push_back({tailNode, headNode});
    nodes_.at(meshNode).skin = static_cast<int>(skins_.size()) - 1;
}

void ModelFile::Write(const std::string& path) const
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Elastic Sprint modelgen";
    model.buffers.emplace_back();

    for (const MeshBuilder& mb : meshes_) {
        const auto& verts = mb.Vertices();
        const size_t n = verts.size();
        std::vector<float> pos, nor, uv, col, wts;
        std::vector<std::uint8_t> jnt;
        pos.reserve(n * 3);
        glm::vec3 mn = mb.BoundsMin(), mx = mb.BoundsMax();
        for (const Vertex& v : verts) {
            pos.insert(pos.end(), {v.position.x, v.position.y, v.position.z});
            nor.insert(nor.end(), {v.normal.x, v.normal.y, v.normal.z});
            uv.insert(uv.end(), {v.uv.x, v.uv.y});
            col.insert(col.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
            if (mb.Skinned()) {
                // Joints that carry no weight are left out (index 0, weight 0), as validators expect.
                if (v.weights.x > 0.0f && v.weights.y > 0.0f) {
                    // Both weights are written as they stand, so they must add up to 1: (0.25,
                    // 0.75) becomes joints 0 and 1 with these weights.
                    jnt.insert(jnt.end(), {0, 1, 0, 0});
                    wts.insert(wts.end(), {v.weights.x, v.weights.y, 0.0f, 0.0f});
                } else {
                    // With a single influence the weight is written as 1. Weights of (0, 1) give
                    // joint 1, and a vertex without any weight follows joint 0.
                    jnt.insert(jnt.end(), {static_cast<std::uint8_t>(v.weights.y > 0.0f ? 1 : 0), 0, 0, 0});
                    wts.insert(wts.end(), {1.0f, 0.0f, 0.0f, 0.0f});
                }
            }
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        const int posAcc = AddAccessor(model, AddView(model, pos.data(), pos.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                       TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
        // glTF requires the bounds on the position accessor, and viewers use them to frame and
        // cull the model.
        model.accessors[posAcc].minValues = {mn.x, mn.y, mn.z};
        model.accessors[posAcc].maxValues = {mx.x, mx.y, mx.z};
        prim.attributes["POSITION"] = posAcc;
        prim.attributes["NORMAL"] =
            AddAccessor(model, AddView(model, nor.data(), nor.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
        prim.attributes["TEXCOORD_0"] =
            AddAccessor(model, AddView(model, uv.data(), uv.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
        prim.attributes["COLOR_0"] =
            AddAccessor(model, AddView(model, col.data(), col.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
        if (mb.Skinned()) {
            // Each joint index is one byte, so the element count of the vector is also its byte
            // count, unlike the float attributes, which need the factor 4.
            prim.attributes["JOINTS_0"] =
                AddAccessor(model, AddView(model, jnt.data(), jnt.size(), TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, n);
            prim.attributes["WEIGHTS_0"] =
                AddAccessor(model, AddView(model, wts.data(), wts.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
        }
        // The vertices are not shared, so the indices simply count up. With 65535 vertices the
        // highest index is 65534; one more vertex would need 65535, which glTF reserves for
        // primitive restart, so larger meshes switch to 32 bits.
        if (n <= 65535) {
            std::vector<std::uint16_t> idx(n);
            for (size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint16_t>(i);
            prim.indices =
                AddAccessor(model, AddView(model, idx.data(), idx.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, n);
        } else {
            std::vector<std::uint32_t> idx(n);
            for (size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(i);
            prim.indices =
                AddAccessor(model, AddView(model, idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, n);
        }
        tinygltf::Mesh mesh;
        mesh.name = mb.Name();
        mesh.primitives.push_back(prim);
        model.meshes.push_back(mesh);
    }

    for (const Skin& s : skins_) {
        // These matrices take a mesh point into the space of each joint at rest. The tail rests at
        // the mesh origin and the head one unit along +z, so the head's matrix moves (0, 0, 1) to
        // the origin. A skinned mesh has to be modelled to fit this pose.
        const glm::mat4 tailInv(1.0f);
        const glm::mat4 headInv = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f));
        std::vector<float> mats(32);
        // A matrix is 16 floats, or 64 bytes. GLM and glTF both store columns first, so the bytes
        // can be copied without a transpose.
        std::memcpy(mats.data(), glm::value_ptr(tailInv), 64);
        std::memcpy(mats.data() + 16, glm::value_ptr(headInv), 64);
        tinygltf::Skin skin;
        skin.name = "Stretch";
        skin.joints = {s.tail, s.head};
        // The target is 0 because this view holds neither vertex attributes nor indices.
        skin.inverseBindMatrices = AddAccessor(model, AddView(model, mats.data(), mats.size() * 4, 0),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
        model.skins.push_back(skin);
    }

    tinygltf::Scene scene;
    scene.name = fileName_;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& src = nodes_[i];
        tinygltf::Node node;
        node.name = src.name;
        node.mesh = src.mesh;
        node.skin = src.skin;
        // A zero translation and an identity rotation are the glTF defaults, so they are left out
        // of the file.
        if (src.translation != glm::vec3(0.0f)) node.translation = {src.translation.x, src.translation.y, src.translation.z};
        // The GLM constructor takes w first, whereas glTF stores x, y, z, w, hence the explicit
        // order when the rotation is written.
        if (src.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
            node.rotation = {src.rotation.x, src.rotation.y, src.rotation.z, src.rotation.w};
        model.nodes.push_back(node);
        // model.nodes holds just the nodes copied so far, so a parent must have been added before
        // its children.
        if (src.parent < 0)
            scene.nodes.push_back(static_cast<int>(i));
        else
            model.nodes[static_cast<size_t>(src.parent)].children.push_back(static_cast<int>(i));
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn pretty printing off and select the binary
    // container, so the result is one self-contained file.
    if (!writer.WriteGltfSceneToFile(&model, path, true, true, false, true))
        throw std::runtime_error("cannot write model file " + path);
}

} // namespace ModelGen
