/*
 * Builds a glTF model in memory and saves it as a single binary file. Vertex, index and skin data
 * go one after another into one buffer, and AddAccessor returns the number by which a primitive or
 * the skin refers to its block. Nodes, meshes and the skin also refer to each other by position,
 * so the order in which they are added fixes the numbers used further down.
 */
#pragma once
// Writes a small binary glTF for the loader tests.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>

namespace RenderTest {

// Copies the bytes into buffer 0, which must already exist, and describes them with a new view and
// accessor. The count is in elements, not bytes: four VEC3 floats are 48 bytes but count 4.
inline int AddAccessor(tinygltf::Model& m, const void* data, std::size_t bytes, int componentType, int type,
                       std::size_t count)
{
    // glTF wants accessor data aligned to its component size; 4 covers the types used here. A
    // buffer of 6 bytes would grow to 8 before the next block starts.
    auto& buffer = m.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    const std::size_t offset = buffer.size();
    buffer.resize(offset + bytes);
    std::memcpy(buffer.data() + offset, data, bytes);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = bytes;
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

// Two meshes: "Panel" (a quad with colours and texture coordinates, plus a second primitive without normals)
// and "Middle" (a strip skinned to the nodes "Tail" and "Head", bound at z = 0 and z = 1).
inline void WriteTestModel(const std::filesystem::path& path)
{
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.emplace_back();
    // Held as a float but passed on as an int; the constant is small enough to survive both
    // conversions exactly.
    const float F = TINYGLTF_COMPONENT_TYPE_FLOAT;
    {
        const float pos[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        const float nrm[] = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
        const float uv[] = {0.25f, 0.1f, 1, 0.1f, 1, 1, 0.25f, 1};
        const float col[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5f};
        // Two triangles that share the diagonal from vertex 0 to vertex 2.
        const std::uint16_t idx[] = {0, 1, 2, 0, 2, 3};
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.attributes["POSITION"] = AddAccessor(m, pos, sizeof pos, F, TINYGLTF_TYPE_VEC3, 4);
        p.attributes["NORMAL"] = AddAccessor(m, nrm, sizeof nrm, F, TINYGLTF_TYPE_VEC3, 4);
        p.attributes["TEXCOORD_0"] = AddAccessor(m, uv, sizeof uv, F, TINYGLTF_TYPE_VEC2, 4);
        p.attributes["COLOR_0"] = AddAccessor(m, col, sizeof col, F, TINYGLTF_TYPE_VEC4, 4);
        p.indices = AddAccessor(m, idx, sizeof idx, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 6);
        // A lone triangle facing +y, without normals.
        const float pos2[] = {0, 2, 0, 0, 2, 1, 1, 2, 0};
        // Without indices the three vertices form one triangle in the order given.
        tinygltf::Primitive q;
        q.mode = TINYGLTF_MODE_TRIANGLES;
        q.attributes["POSITION"] = AddAccessor(m, pos2, sizeof pos2, F, TINYGLTF_TYPE_VEC3, 3);
        tinygltf::Mesh mesh;
        mesh.name = "Panel";
        mesh.primitives = {p, q};
        m.meshes.push_back(mesh);
    }
    {
        const float pos[] = {0, 0, 0, 0, 0, 0.5f, 0, 0, 1};
        // These numbers index skin.joints, not the node list: 0 leads to node 1 (Tail) and 1 to
        // node 2 (Head).
        const std::uint8_t joints[] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
        const float weights[] = {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1, 0, 0};
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.attributes["POSITION"] = AddAccessor(m, pos, sizeof pos, F, TINYGLTF_TYPE_VEC3, 3);
        p.attributes["JOINTS_0"] =
            AddAccessor(m, joints, sizeof joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 3);
        p.attributes["WEIGHTS_0"] = AddAccessor(m, weights, sizeof weights, F, TINYGLTF_TYPE_VEC4, 3);
        tinygltf::Mesh mesh;
        mesh.name = "Middle";
        mesh.primitives = {p};
        m.meshes.push_back(mesh);
        float bind[32] = {};
        // Two 4 x 4 matrices lie back to back; a step of 5 walks the diagonal, setting elements 0,
        // 5, 10, 15 and 16, 21, 26, 31.
        for (int i = 0; i < 4; ++i) bind[i * 5] = bind[16 + i * 5] = 1.0f;
        // glTF matrices are stored by column, so element 14 is the z translation.
        bind[16 + 14] = -1.0f; // the head's inverse bind moves z = 1 to the origin
        tinygltf::Skin skin;
        skin.joints = {1, 2};
        skin.inverseBindMatrices = AddAccessor(m, bind, sizeof bind, F, TINYGLTF_TYPE_MAT4, 2);
        m.skins.push_back(skin);
    }
    tinygltf::Node body, tail, head, panel;
    body.name = "Body";
    body.mesh = 1;
    body.skin = 0;
    tail.name = "Tail";
    head.name = "Head";
    head.translation = {0, 0, 1};
    panel.name = "PanelNode";
    panel.mesh = 0;
    // The order matters: the skin names nodes 1 and 2 as its joints, and the scene lists all four
    // by number.
    m.nodes = {body, tail, head, panel};
    tinygltf::Scene scene;
    scene.nodes = {0, 1, 2, 3};
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn pretty printing off and select binary output.
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(writer.WriteGltfSceneToFile(&m, path.string(), true, true, false, true));
}

} // namespace RenderTest
