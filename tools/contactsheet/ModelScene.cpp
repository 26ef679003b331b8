/*
 * Loads a GLB into a flat list of world-space triangles and draws such a list on the CPU.
 * LoadModelScene works out the node matrices first, then applies them, or the blended joint
 * matrices, to each vertex, so the drawing code needs only a camera. It also records bounds,
 * markers and mesh placements. RenderModel draws ground and model into a shared depth buffer,
 * marks shadows in a separate mask, and combines the two in a last pass before shrinking the
 * double-size image.
 */
#include "ModelScene.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ContactSheet {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Reads element i of an accessor as up to four floats (normalised integers are scaled to [0, 1]).
glm::vec4 ReadElement(const tinygltf::Model& m, const tinygltf::Accessor& acc, size_t i)
{
    // An accessor without a view holds -1, which turns into a huge index here, so at() throws.
    const tinygltf::BufferView& view = m.bufferViews.at(static_cast<size_t>(acc.bufferView));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // A stride of 0 means tightly packed elements: three floats then advance by 12 bytes.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(comps * compSize);
    const unsigned char* base =
        m.buffers.at(static_cast<size_t>(view.buffer)).data.data() + view.byteOffset + acc.byteOffset + stride * i;
    // The last component starts at 1, so a colour stored with three components comes out opaque.
    glm::vec4 out(0.0f, 0.0f, 0.0f, 1.0f);
    for (int c = 0; c < std::min(comps, 4); ++c) {
        const unsigned char* p = base + c * compSize;
        float v = 0.0f;
        switch (acc.componentType) {
        // Copied by memcpy because the bytes in the buffer need not be aligned for a float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(*p) / (acc.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s = 0;
            std::memcpy(&s, p, 2);
            v = static_cast<float>(s) / (acc.normalized ? 65535.0f : 1.0f);
            break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t s = 0;
            std::memcpy(&s, p, 4);
            // Indices also pass through this float, which holds whole numbers exactly up to
            // 16777216.
            v = static_cast<float>(s);
            break;
        }
        default: throw std::runtime_error("unsupported accessor component type");
        }
        out[c] = v;
    }
    return out;
}

// A node has either a full matrix or separate parts. glTF and glm both store matrices by column,
// so the 16 values are copied in order. Parts are multiplied as translation * rotation * scale, so
// scale acts on a point first; a missing part counts as identity.
glm::mat4 LocalMatrix(const tinygltf::Node& n)
{
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (n.translation.size() == 3) m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

// Fills in a node before its children, since each child builds on the finished parent matrix.
// `out` must already have one entry per node: it is not resized here, which keeps the reference
// passed down as `parent` valid.
void WorldMatrices(const tinygltf::Model& m, int node, const glm::mat4& parent, std::vector<glm::mat4>& out)
{
    out[static_cast<size_t>(node)] = parent * LocalMatrix(m.nodes[static_cast<size_t>(node)]);
    for (int child : m.nodes[static_cast<size_t>(node)].children)
        WorldMatrices(m, child, out[static_cast<size_t>(node)], out);
}

} // namespace

// Throws when the file cannot be loaded, a primitive has no positions, or no triangle results.
// Both callbacks may be empty and may return null.
ModelScene LoadModelScene(const std::string& path, const TextureLookup& textures, const Attachments& attachments)
{
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(&model, &err, &warn, path)) throw std::runtime_error("cannot load " + path + ": " + err);
    ModelScene scene;
    scene.name = path;
    for (const auto& mesh : model.meshes) scene.meshNames.push_back(mesh.name);

    // Nodes that the chosen scene does not reach keep the identity matrix and are still visited by
    // the loop below.
    std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1.0f));
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (!model.scenes.empty())
        for (int root : model.scenes[static_cast<size_t>(sceneIndex)].nodes)
            WorldMatrices(model, root, glm::mat4(1.0f), world);

    // The bounds start inside out, so the first point sets both ends.
    scene.min = glm::vec3(std::numeric_limits<float>::max());
    scene.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (size_t ni = 0; ni < model.nodes.size(); ++ni) {
        const tinygltf::Node& node = model.nodes[ni];
        // A node without a mesh becomes a marker; this takes in skeleton joints as well as plain
        // empties. An attachment found under the marker's name is merged in at that place.
        if (node.mesh < 0) {
            scene.markers.emplace_back(node.name, world[ni]);
            const ModelScene* attached = attachments ? attachments(node.name) : nullptr;
            if (!attached) continue;
            // Each triangle is copied, so the attached scene stays unchanged and can be used at
            // several markers.
            for (SceneTriangle tri : attached->triangles) {
                for (int k = 0; k < 3; ++k) {
                    tri.p[k] = glm::vec3(world[ni] * glm::vec4(tri.p[k], 1.0f));
                    // Using the matrix itself for normals holds for rotation and even scale;
                    // normalize then takes the scale out.
                    tri.n[k] = glm::normalize(glm::mat3(world[ni]) * tri.n[k]);
                    scene.min = glm::min(scene.min, tri.p[k]);
                    scene.max = glm::max(scene.max, tri.p[k]);
                }
                scene.triangles.push_back(tri);
            }
            continue;
        }
        const tinygltf::Mesh& mesh = model.meshes[static_cast<size_t>(node.mesh)];
        MeshPlacement placement{mesh.name, world[ni], {}};
        std::vector<glm::mat4> joints;
        if (node.skin >= 0) {
            const tinygltf::Skin& skin = model.skins[static_cast<size_t>(node.skin)];
            // Kept in the skin's order, because the vertices' joint numbers index this list and
            // not the node list.
            for (int j : skin.joints)
                placement.joints.emplace_back(model.nodes[static_cast<size_t>(j)].name, world[static_cast<size_t>(j)]);
            // The skin must come with inverse bind matrices, read as packed 4 x 4 floats of 64
            // bytes each; joint 2 starts at byte 128.
            const tinygltf::Accessor& ibm = model.accessors[static_cast<size_t>(skin.inverseBindMatrices)];
            const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(ibm.bufferView)];
            const unsigned char* data =
                model.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset + ibm.byteOffset;
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                glm::mat4 inv;
                std::memcpy(glm::value_ptr(inv), data + j * 64, 64);
                // The inverse bind matrix takes a vertex from the bind pose into the joint's
                // space, and the joint's world matrix takes it on to its present place.
                joints.push_back(world[static_cast<size_t>(skin.joints[j])] * inv);
            }
        }
        scene.placements.push_back(placement);
        const SheetImage* tex = textures ? textures(mesh.name) : nullptr;
        for (const auto& prim : mesh.primitives) {
            auto attr = [&](const char* name) -> const tinygltf::Accessor* {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? nullptr : &model.accessors[static_cast<size_t>(it->second)];
            };
            const tinygltf::Accessor* pos = attr("POSITION");
            if (!pos) throw std::runtime_error("mesh " + mesh.name + " in " + path + " has no positions");
            const tinygltf::Accessor* nor = attr("NORMAL");
            const tinygltf::Accessor* uv = attr("TEXCOORD_0");
            const tinygltf::Accessor* col = attr("COLOR_0");
            const tinygltf::Accessor* jnt = attr("JOINTS_0");
            const tinygltf::Accessor* wgt = attr("WEIGHTS_0");
            std::vector<size_t> indices;
            if (prim.indices >= 0) {
                const auto& ia = model.accessors[static_cast<size_t>(prim.indices)];
                for (size_t i = 0; i < ia.count; ++i) indices.push_back(static_cast<size_t>(ReadElement(model, ia, i).x));
            } else {
                // Without an index list the vertices are used in stored order.
                for (size_t i = 0; i < pos->count; ++i) indices.push_back(i);
            }
            // Indices are read as a plain triangle list, three at a time. Leftovers are dropped: 7
            // indices give 2 triangles.
            for (size_t t = 0; t + 2 < indices.size(); t += 3) {
                SceneTriangle tri;
                tri.texture = tex;
                for (int k = 0; k < 3; ++k) {
                    const size_t v = indices[t + static_cast<size_t>(k)];
                    glm::mat4 m = world[ni];
                    // A skinned vertex uses the weighted sum of its joint matrices in place of the
                    // node's own matrix, which would otherwise move it twice. The weights must add
                    // up to 1, since the sum is not divided by their total. Zero weights are
                    // skipped, so the joint number beside them is not looked up.
                    if (!joints.empty() && jnt && wgt) {
                        const glm::vec4 j = ReadElement(model, *jnt, v), w = ReadElement(model, *wgt, v);
                        m = glm::mat4(0.0f);
                        for (int c = 0; c < 4; ++c)
                            if (w[c] > 0.0f) m += joints.at(static_cast<size_t>(j[c])) * w[c];
                    }
                    tri.p[k] = glm::vec3(m * glm::vec4(glm::vec3(ReadElement(model, *pos, v)), 1.0f));
                    // Missing attributes get neutral values: an upward normal, texture coordinate
                    // 0 and white.
                    tri.n[k] =
                        nor ? glm::normalize(glm::mat3(m) * glm::vec3(ReadElement(model, *nor, v))) : glm::vec3(0, 1, 0);
                    tri.uv[k] = uv ? glm::vec2(ReadElement(model, *uv, v)) : glm::vec2(0.0f);
                    tri.c[k] = col ? ReadElement(model, *col, v) : glm::vec4(1.0f);
                    scene.min = glm::min(scene.min, tri.p[k]);
                    scene.max = glm::max(scene.max, tri.p[k]);
                }
                scene.triangles.push_back(tri);
            }
        }
    }
    // Also ensures that a returned scene has real bounds, which the camera framing relies on.
    if (scene.triangles.empty()) throw std::runtime_error(path + " has no triangles");
    return scene;
}

namespace {

// One entry per pixel in each array, at y * w + x. A smaller depth is nearer, and colour and id
// belong to the nearest surface so far.
struct Target {
    int w, h;
    std::vector<float> depth;
    std::vector<int> id; // 0 background, 1 ground, 2 object
    std::vector<glm::vec4> color;
    // Set to 1 wherever a flattened triangle lands, even if the model hides the ground there; the
    // id decides later whether it counts.
    std::vector<std::uint8_t> shadow;
};

// Position in pixels with y pointing down, depth after the perspective divide, and 1/w for
// correcting interpolation.
struct ScreenVertex {
    glm::vec2 s;
    float z, invW;
};

// Returns false for a point behind the camera or closer than 0.05 in front of it. There is no
// clipping, so callers drop the whole triangle. Clip x of -1 to 1 maps to 0 to w, and y is flipped
// so that +1 is the top row.
bool Project(const glm::mat4& vp, const glm::vec3& p, int w, int h, ScreenVertex& out)
{
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    if (c.w < 0.05f) return false;
    out.s = {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(w), (0.5f - c.y / c.w * 0.5f) * static_cast<float>(h)};
    out.z = c.z / c.w;
    out.invW = 1.0f / c.w;
    return true;
}

// Calls fn(index, b0, b1, b2, z) for each covered pixel centre with perspective-correct barycentrics.
template <typename Fn> void Raster(const ScreenVertex (&v)[3], int w, int h, bool cull, Fn&& fn)
{
    // Twice the signed area. With y pointing down, a counter-clockwise front face comes out
    // negative, so culling drops positive areas. A near-zero area is dropped because it is divided
    // by below.
    const float area = (v[1].s.x - v[0].s.x) * (v[2].s.y - v[0].s.y) - (v[2].s.x - v[0].s.x) * (v[1].s.y - v[0].s.y);
    if (std::abs(area) < 1e-9f || (cull && area > 0.0f)) return;
    // The bounding box is clamped to the image, so a triangle wholly off screen gives an empty
    // loop and no index falls outside the buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].s.x, v[1].s.x, v[2].s.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({v[0].s.x, v[1].s.x, v[2].s.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({v[0].s.y, v[1].s.y, v[2].s.y}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({v[0].s.y, v[1].s.y, v[2].s.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            auto edge = [&](const glm::vec2& a, const glm::vec2& b) {
                return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            };
            // Dividing by the signed area makes the weights positive inside for either winding,
            // which the unculled shadow pass needs. They add up to 1.
            float b0 = edge(v[1].s, v[2].s) / area, b1 = edge(v[2].s, v[0].s) / area, b2 = edge(v[0].s, v[1].s) / area;
            if (b0 < 0.0f || b1 < 0.0f || b2 < 0.0f) continue;
            // Depth after the divide is linear across the screen, so it uses the plain weights.
            const float z = b0 * v[0].z + b1 * v[1].z + b2 * v[2].z;
            // Other values are weighted by 1/w. Halfway between two vertices with 1/w of 1 and
            // 0.25, the products 0.5 and 0.125 become shares of 0.8 and 0.2, favouring the nearer
            // vertex.
            const float q0 = b0 * v[0].invW, q1 = b1 * v[1].invW, q2 = b2 * v[2].invW, qs = q0 + q1 + q2;
            fn(y * w + x, q0 / qs, q1 / qs, q2 / qs, z);
        }
}

glm::vec3 Ambient(const SceneLight& l, const glm::vec3& n)
{
    return n.y >= 0.0f ? glm::mix(l.equator, l.sky, n.y) : glm::mix(l.equator, l.ground, -n.y);
}

} // namespace

SheetImage RenderModel(const ModelScene& scene, int size, float azimuthDeg, float elevationDeg, const SceneLight& light)
{
    constexpr int kSuper = 2;
    const int w = size * kSuper, h = size * kSuper;
    Target t{w,
             h,
             std::vector<float>(static_cast<size_t>(w * h), std::numeric_limits<float>::max()),
             std::vector<int>(static_cast<size_t>(w * h), 0),
             std::vector<glm::vec4>(static_cast<size_t>(w * h)),
             std::vector<std::uint8_t>(static_cast<size_t>(w * h), 0)};

    const float groundY = std::min(0.0f, scene.min.y);
    const glm::vec3 centre = (scene.min + scene.max) * 0.5f;
    // Uses the same figures as EngineModelRenderer::Render, so both renderers frame a model alike.
    // At radius 0.5 the camera stands about 2.09 from the centre.
    const float radius = std::max(0.3f, glm::length(scene.max - scene.min) * 0.5f);
    const float groundR =
        std::max(glm::length(glm::vec2(scene.max.x - scene.min.x, scene.max.z - scene.min.z)) * 0.65f, 0.6f);
    const float fov = glm::radians(30.0f);
    const float dist = radius / std::sin(fov * 0.5f) * 1.08f;
    const float az = glm::radians(azimuthDeg), el = glm::radians(elevationDeg);
    const glm::vec3 eye = centre + dist * glm::vec3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    // The sphere's radius is about 0.24 of the distance, so near and far planes at 0.1 and 4 times
    // the distance enclose it.
    const glm::mat4 vp =
        glm::perspective(fov, 1.0f, dist * 0.1f, dist * 4.0f) * glm::lookAt(eye, centre, glm::vec3(0, 1, 0));

    // Draws one front-facing triangle. `shade` runs only for pixels that pass the depth test, and
    // on equal depth the earlier surface stays.
    auto draw = [&](const glm::vec3(&p)[3], int id, const std::function<glm::vec4(float, float, float)>& shade) {
        ScreenVertex sv[3];
        for (int k = 0; k < 3; ++k)
            if (!Project(vp, p[k], w, h, sv[k])) return;
        Raster(sv, w, h, true, [&](int i, float b0, float b1, float b2, float z) {
            if (z >= t.depth[static_cast<size_t>(i)]) return;
            t.depth[static_cast<size_t>(i)] = z;
            t.id[static_cast<size_t>(i)] = id;
            t.color[static_cast<size_t>(i)] = shade(b0, b1, b2);
        });
    };

    const glm::vec3 gc(centre.x, groundY, centre.z);
    // A disc of 48 wedges of 7.5 degrees each. The points are wound to face up, so culling removes
    // the disc when seen from below.
    for (int s = 0; s < 48; ++s) {
        const float a0 = 2.0f * kPi * static_cast<float>(s) / 48.0f, a1 = 2.0f * kPi * static_cast<float>(s + 1) / 48.0f;
        const glm::vec3 p[3] = {gc, gc + groundR * glm::vec3(std::sin(a0), 0, std::cos(a0)),
                                gc + groundR * glm::vec3(std::sin(a1), 0, std::cos(a1))};
        // Stored unlit, because the ground's light depends on the shadow mask that is filled in
        // later.
        draw(p, 1, [](float, float, float) { return glm::vec4(0.8f, 0.81f, 0.78f, 1.0f); });
    }
    for (const SceneTriangle& tri : scene.triangles) {
        draw(tri.p, 2, [&](float b0, float b1, float b2) {
            // Blended unit normals come out shorter than 1, so they are normalised again before
            // lighting.
            const glm::vec3 n = glm::normalize(tri.n[0] * b0 + tri.n[1] * b1 + tri.n[2] * b2);
            glm::vec4 c = tri.c[0] * b0 + tri.c[1] * b1 + tri.c[2] * b2;
            if (tri.texture) c *= tri.texture->SampleWrapped(tri.uv[0] * b0 + tri.uv[1] * b1 + tri.uv[2] * b2);
            const glm::vec3 lit = Ambient(light, n) + light.sun * std::max(0.0f, glm::dot(n, light.toLight));
            return glm::vec4(glm::vec3(c) * lit, 1.0f);
        });
    }
    // Shadows: each triangle flattened onto the ground along the light, marked where the ground is what we see.
    for (const SceneTriangle& tri : scene.triangles) {
        ScreenVertex sv[3];
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k) {
            // Slides the point along the light until its height is groundY. With the ground at 0,
            // a point (0, 2, 0) and toLight (0.6, 0.8, 0) give a step of 2.5 and land at (-1.5, 0,
            // 0). The light must stand above the horizon, as its y is the divisor.
            const glm::vec3 q = tri.p[k] - light.toLight * ((tri.p[k].y - groundY) / light.toLight.y);
            ok = Project(vp, q, w, h, sv[k]);
        }
        if (!ok) continue;
        // Culling is off because a flattened triangle may face either way. Overlaps just write 1
        // again, so they do not darken the shadow further.
        Raster(sv, w, h, false, [&](int i, float, float, float, float) { t.shadow[static_cast<size_t>(i)] = 1; });
    }

    SheetImage img(w, h);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            glm::vec4 c;
            if (t.id[i] == 0) {
                c = glm::vec4(glm::mix(glm::vec3(0.86f, 0.9f, 0.95f), glm::vec3(0.95f, 0.96f, 0.97f),
                                       static_cast<float>(y) / static_cast<float>(h)),
                              1.0f);
            } else if (t.id[i] == 1) {
                // Shadow removes 1.6 times its strength from the sunlight: 0.5 leaves a fifth, and
                // from 0.625 on nothing is left, with the max below catching negative values.
                // Ambient light is unaffected.
                const float sun = std::max(0.0f, light.toLight.y) * (t.shadow[i] ? 1.0f - light.shadow * 1.6f : 1.0f);
                c = glm::vec4(glm::vec3(t.color[i]) * (Ambient(light, up) + light.sun * std::max(0.0f, sun)), 1.0f);
            } else {
                // Model pixels were lit when drawn and take no shadow from the mask.
                c = t.color[i];
            }
            img.At(x, y) = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
        }
    return img.Downsample(kSuper);
}

} // namespace ContactSheet
