#include "engine/render/FrameBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Casters this far beyond the shadowed slice (towards the light) still reach it.
constexpr float kShadowCasterReach = 60.0f;
constexpr int kLastBeforeInterface = 4000;
constexpr int kLastGroupedQueue = 2500;

// The longest of the three axis columns, which rotation does not change: a scale of (1, 3, 2)
// gives 3. It serves to scale a bounding radius.
float MaxScale(const glm::mat4& m)
{
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

glm::vec4 Row(const glm::mat4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

// A point through an affine matrix, written out: glm's general product is not inlined here and was a tenth of
// building a frame.
glm::vec3 MovePoint(const glm::mat4& m, const glm::vec3& p)
{
    return glm::vec3(m[3]) + glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z;
}
float DepthOf(const glm::mat4& m, const glm::vec3& p) { return m[3][2] + m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z; }

// Whether a mesh draw samples a texture: the overrides' base map, else the material's (as the backend looks it up).
bool Textured(const Renderer& renderer, const Material& material)
{
    const Texture* texture = nullptr;
    if (const MaterialProperties* overrides = renderer.PropertyOverrides();
        overrides && overrides->GetTexture(ShaderProperty::BaseMap, texture))
        return texture != nullptr;
    material.Properties().GetTexture(ShaderProperty::BaseMap, texture);
    return texture != nullptr;
}

// A blended draw whose colour has no alpha changes no pixel (and writes no depth): there is nothing to draw.
bool FullyTransparent(const DrawItem& item)
{
    if (item.material->Blend() == BlendMode::Opaque) return false;
    glm::vec4 color(1.0f);
    if (!item.overrides || !item.overrides->GetVector(ShaderProperty::BaseColor, color))
        item.material->Properties().GetVector(ShaderProperty::BaseColor, color);
    if (item.flags & RenderFrameFlags::Sprite) color *= item.spriteColor;
    return color.a <= 0.0f;
}
} // namespace

std::uint64_t DrawSortKey(int queue, int program, std::uint32_t materialId, std::uint32_t meshId, float depth)
{
    const auto q = static_cast<std::uint64_t>(std::clamp(queue, 0, 0xFFFF)) << 48;
    if (queue <= kLastGroupedQueue)
        return q | (static_cast<std::uint64_t>(program & 0x1F) << 43) |
               (static_cast<std::uint64_t>(materialId & 0xFFFFF) << 23) | (meshId & 0x7FFFFF);
    // Positive floats order like their bit patterns; inverted, the farthest comes first.
    const float positive = std::max(depth, 0.0f);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &positive, sizeof bits); // std::bit_cast is missing from the browser's C++ library
    return q | (static_cast<std::uint64_t>(~bits) << 16) | (materialId & 0xFFFF);
}

void FrameBuilder::Build(const Scene& scene, int width, int height, const UiDrawList* ui, const RenderQuality& quality,
                         RenderFrame& frame, RenderStats& stats)
{
    frame_ = &frame;
    stats_ = &stats;
    stats = RenderStats{};
    order_ = 0;
    frame.items.clear();
    frame.shadowItems.clear();
    frame.joints.clear();
    frame.spriteVertices.clear();
    frame.instances.clear();
    frame.overlayBegin = 0;
    frame.width = width;
    frame.height = height;
    frame.sceneWidth = std::max(1, static_cast<int>(std::lround(width * quality.renderScale)));
    frame.sceneHeight = std::max(1, static_cast<int>(std::lround(height * quality.renderScale)));
    if (quality.renderScale >= 1.0f) frame.sceneWidth = width, frame.sceneHeight = height;
    frame.samples = quality.msaa > 1 ? quality.msaa : 0;
    frame.ui = ui;
    frame.shadowMapSize = ShadowMapSizeFor(options_.shadowMapSize, quality);
    frame.softShadows = quality.softShadows;

    // The scene lists cameras, lights and renderers by kind: nothing else is looked at.
    const auto* camera = static_cast<const Camera*>(scene.FirstLiveOfKind(ComponentKind::Camera));
    const auto* light = static_cast<const Light*>(scene.FirstLiveOfKind(ComponentKind::Light));

    frame.ambientSky = glm::vec3(RenderSettings::AmbientSkyColor());
    frame.ambientEquator = glm::vec3(RenderSettings::AmbientEquatorColor());
    frame.ambientGround = glm::vec3(RenderSettings::AmbientGroundColor());
    frame.fog = RenderSettings::Fog();
    frame.fogColor = glm::vec3(RenderSettings::FogColor());
    frame.fogStart = RenderSettings::FogStartDistance();
    frame.fogEnd = RenderSettings::FogEndDistance();

    SetUpCamera(camera, width, height);
    SetUpLight(light, camera, width, height, quality.shadows);
    if (frame.hasCamera)
        for (const Component* c : scene.LiveOfKind(ComponentKind::Renderer))
            static_cast<const Renderer*>(c)->CollectDraws(*this);
    Sort(stats);
    if (ui)
        for (const UiDrawCommand& cmd : ui->commands)
            if (cmd.vertexCount >= 4) ++stats.uiDrawCalls;
}

void FrameBuilder::SetUpCamera(const Camera* camera, int width, int height)
{
    RenderFrame& f = *frame_;
    // An empty drawable counts as having no camera, which also avoids dividing by a zero height
    // below.
    f.hasCamera = camera != nullptr && width > 0 && height > 0;
    if (!f.hasCamera) {
        f.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    f.clearColor = glm::vec4(glm::vec3(camera->BackgroundColor()), 1.0f);
    f.view = camera->ViewMatrix();
    f.viewProj = camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * f.view;
    f.cameraPosition = camera->GetTransform().Position();
    // A point is inside the view when -w <= x, y, z <= w in clip space. Each of those six
    // inequalities is a sum or difference of matrix rows, giving the left, right, bottom, top,
    // near and far planes in world space, with their positive side inwards.
    const glm::vec4 r0 = Row(f.viewProj, 0), r1 = Row(f.viewProj, 1), r2 = Row(f.viewProj, 2), r3 = Row(f.viewProj, 3);
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    // With unit normals, a plane's dot product is a distance in world units that InView can
    // compare with a radius.
    for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

void FrameBuilder::SetUpLight(const Light* light, const Camera* camera, int width, int height, bool shadows)
{
    RenderFrame& f = *frame_;
    f.hasLight = light != nullptr;
    f.shadows = false;
    f.shadowStrength = 0.0f;
    if (!light) {
        f.towardLight = glm::vec3(0.0f, 1.0f, 0.0f);
        f.lightColor = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 dir = light->Direction();
    f.towardLight = -dir;
    f.lightColor = glm::vec3(light->Color()) * light->Intensity();
    if (!shadows || !light->CastsShadows() || !f.hasCamera || f.shadowMapSize <= 0) return;
    f.shadows = true;
    f.shadowStrength = std::min(light->ShadowStrength(), 1.0f);

    // The view slice [near, shadow distance], boxed in the light's axes.
    const float n = camera->NearClip();
    const float fa = std::max(std::min(camera->FarClip(), options_.shadowDistance), n + 0.01f);
    const float tanV = std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    const float tanH = tanV * static_cast<float>(width) / static_cast<float>(height);
    const Transform& ct = camera->GetTransform();
    const glm::quat rotation = ct.Rotation();
    const glm::vec3 eye = ct.Position();
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    lightView_ = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const float z : {n, fa})
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f}) {
                const glm::vec3 world = eye + rotation * glm::vec3(sx * tanH * z, sy * tanV * z, z);
                const glm::vec3 l = glm::vec3(lightView_ * glm::vec4(world, 1.0f));
                lo = glm::min(lo, l);
                hi = glm::max(hi, l);
            }
    // Whole-unit extents and whole-texel edges keep shadow edges still while the camera moves.
    const float size = static_cast<float>(f.shadowMapSize);
    for (int axis = 0; axis < 2; ++axis) {
        const float extent = std::ceil(hi[axis] - lo[axis]);
        const float texel = extent / size;
        lo[axis] = std::floor(lo[axis] / texel) * texel;
        hi[axis] = lo[axis] + extent;
    }
    lo.z -= kShadowCasterReach;
    lightDirection_ = dir;
    // The shadow a visible pixel reads spans a few texels around it: the compared taps, the normal offset and the
    // rounding to the nearest texel.
    shadowMargin_ = 4.0f * std::max(hi.x - lo.x, hi.y - lo.y) / size;
    shadowMin_ = lo;
    shadowMax_ = hi;
    f.shadowViewProj = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z) * lightView_;
    f.shadowNormalOffset = 1.5f * std::max(hi.x - lo.x, hi.y - lo.y) / size;
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner may pass,
// which costs a draw but loses nothing visible.
bool FrameBuilder::InView(const glm::vec3& centre, float radius) const
{
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool FrameBuilder::InShadowVolume(const glm::vec3& centre, float radius, float& depth) const
{
    const glm::vec3 p = MovePoint(lightView_, centre);
    depth = p.z;
    return glm::all(glm::greaterThanEqual(p + radius, shadowMin_)) && glm::all(glm::lessThanEqual(p - radius, shadowMax_));
}

bool FrameBuilder::ShadowFallsInView(const glm::vec3& centre, float radius, float lightDepth) const
{
    // The caster swept along the light to the far side of the shadow map: wholly outside one side of the view, its
    // shadow lands on nothing that is seen.
    const glm::vec3 end = centre + lightDirection_ * std::max(shadowMax_.z - lightDepth, 0.0f);
    const float reach = radius + shadowMargin_;
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -reach && glm::dot(glm::vec3(p), end) + p.w < -reach) return false;
    return true;
}

void FrameBuilder::Add(DrawItem& item, const Renderer& renderer, const glm::vec3& centre, float radius, bool sprite)
{
    RenderFrame& f = *frame_;
    const ShadowCastingMode mode = renderer.ShadowCasting();
    item.renderer = &renderer;
    item.overrides = renderer.PropertyOverrides();
    item.queue = item.material->RenderQueue();
    item.order = order_++;
    if (renderer.ReceiveShadows()) item.flags |= RenderFrameFlags::ReceiveShadows;
    if (mode == ShadowCastingMode::TwoSided) item.flags |= RenderFrameFlags::TwoSidedShadow;
    if (mode != ShadowCastingMode::ShadowsOnly) {
        if (FullyTransparent(item)) {
            ++stats_->invisible;
        } else if (InView(centre, radius)) {
            item.depth = DepthOf(f.view, centre);
            // Those that take shadows and those that do not are kept apart: each kind is a run of instances.
            const std::uint32_t meshKey = (item.mesh->Id() << 1) | (renderer.ReceiveShadows() ? 1u : 0u);
            item.key = DrawSortKey(item.queue, item.program, item.material->Id(), meshKey, item.depth);
            f.items.push_back(item);
        } else {
            ++stats_->culled;
        }
    }
    float lightDepth = 0.0f;
    if (f.shadows && !sprite && mode != ShadowCastingMode::Off && InShadowVolume(centre, radius, lightDepth) &&
        ShadowFallsInView(centre, radius, lightDepth)) {
        // Grouped by mesh and by the faces culled: what one instanced depth draw shares.
        const CullMode cull = mode == ShadowCastingMode::TwoSided ? CullMode::Off : item.material->Cull();
        item.key = DrawSortKey(0, item.program & 1, static_cast<std::uint32_t>(cull), item.mesh->Id(), 0.0f);
        item.depth = lightDepth;
        f.shadowItems.push_back(item);
    }
}

void FrameBuilder::AddMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh, const Material& material,
                           const glm::mat4& model)
{
    if (subMesh >= mesh.SubMeshes().size() || mesh.SubMeshes()[subMesh].indexCount == 0) return;
    DrawItem item;
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    item.model = model;
    item.program = material.GetShader().Index() * 2;
    if (!Textured(renderer, material)) item.flags |= RenderFrameFlags::Untextured;
    const glm::vec3 centre = MovePoint(model, (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f);
    const float radius = 0.5f * glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * MaxScale(model);
    Add(item, renderer, centre, radius, false);
}

void FrameBuilder::AddSkinnedMesh(const Renderer& renderer, const Mesh& mesh, std::uint32_t subMesh,
                                  const Material& material, std::span<const glm::mat4> jointMatrices)
{
    if (subMesh >= mesh.SubMeshes().size() || mesh.SubMeshes()[subMesh].indexCount == 0 || jointMatrices.empty()) return;
    RenderFrame& f = *frame_;
    DrawItem item;
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    item.program = material.GetShader().Index() * 2 + 1;
    item.flags = RenderFrameFlags::Skinned;
    if (!Textured(renderer, material)) item.flags |= RenderFrameFlags::Untextured;
    item.jointOffset = static_cast<std::uint32_t>(f.joints.size());
    item.jointCount = static_cast<std::uint32_t>(std::min(jointMatrices.size(), Mesh::kMaxJoints));
    f.joints.insert(f.joints.end(), jointMatrices.begin(), jointMatrices.begin() + item.jointCount);
    // Blended vertices lie within the union of the box moved by each joint.
    // Each joint's box is the moved centre plus the extents through the matrix's absolute values: the same box as
    // its eight moved corners give, for two products instead of eight.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const glm::vec3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    const glm::vec3 extent = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    for (std::uint32_t j = 0; j < item.jointCount; ++j) {
        const glm::mat4& m = jointMatrices[j];
        const glm::vec3 c =
            glm::vec3(m[3]) + glm::vec3(m[0]) * centre.x + glm::vec3(m[1]) * centre.y + glm::vec3(m[2]) * centre.z;
        const glm::vec3 e = glm::abs(glm::vec3(m[0])) * extent.x + glm::abs(glm::vec3(m[1])) * extent.y +
                            glm::abs(glm::vec3(m[2])) * extent.z;
        lo = glm::min(lo, c - e);
        hi = glm::max(hi, c + e);
    }
    Add(item, renderer, (lo + hi) * 0.5f, 0.5f * glm::length(hi - lo), false);
}

void FrameBuilder::AddSprite(const Renderer& renderer, const Material* material, const Texture* texture,
                             const glm::vec4& uvRect, const glm::vec4& color, const glm::mat4& model)
{
    DrawItem item;
    item.mesh = &quad_;
    item.material = material ? material : &spriteMaterial_;
    item.model = model;
    item.program = item.material->GetShader().Index() * 2;
    item.flags = RenderFrameFlags::Sprite;
    item.spriteTexture = texture;
    item.spriteColor = color;
    item.spriteST = glm::vec4(uvRect.z - uvRect.x, uvRect.w - uvRect.y, uvRect.x, uvRect.y);
    const glm::vec3 centre = MovePoint(model, glm::vec3(0.5f, 0.5f, 0.0f));
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])));
    Add(item, renderer, centre, radius, true);
}

namespace {
// Mesh draws that can share one instanced draw: everything but the model matrix is the same.
bool SameInstance(const DrawItem& a, const DrawItem& b)
{
    constexpr std::uint8_t kApart = RenderFrameFlags::Skinned | RenderFrameFlags::Sprite;
    return !((a.flags | b.flags) & kApart) && a.mesh == b.mesh && a.subMesh == b.subMesh && a.program == b.program &&
           a.material == b.material && a.overrides == b.overrides && a.queue == b.queue &&
           (a.flags & RenderFrameFlags::ReceiveShadows) == (b.flags & RenderFrameFlags::ReceiveShadows);
}

// Shadow draws of one mesh share a draw when they cull alike (the depth pass reads nothing else).
bool SameShadowInstance(const DrawItem& a, const DrawItem& b)
{
    if ((a.flags | b.flags) & RenderFrameFlags::Skinned) return false;
    if (a.mesh != b.mesh || a.subMesh != b.subMesh) return false;
    const auto cull = [](const DrawItem& d) {
        return (d.flags & RenderFrameFlags::TwoSidedShadow) ? CullMode::Off : d.material->Cull();
    };
    return cull(a) == cull(b);
}
} // namespace

void FrameBuilder::AddInstance(const DrawItem& d, bool normals)
{
    InstanceData& data = frame_->instances.emplace_back();
    data.model = d.model;
    if (normals) {
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(d.model));
        data.normal[0] = n[0];
        data.normal[1] = n[1];
        data.normal[2] = n[2];
    } else {
        data.normal[0] = data.normal[1] = data.normal[2] = glm::vec3(0.0f);
    }
}

void FrameBuilder::JoinInstance(DrawItem& head, DrawItem& d, bool normals)
{
    if (!(head.flags & RenderFrameFlags::Instanced)) {
        head.flags |= RenderFrameFlags::Instanced;
        head.instanceFirst = static_cast<std::uint32_t>(frame_->instances.size());
        head.instanceCount = 1;
        if (writeSpriteVertices_) AddInstance(head, normals);
    }
    d.flags |= RenderFrameFlags::Batched;
    d.drawCall = head.drawCall;
    ++head.instanceCount;
    if (writeSpriteVertices_) AddInstance(d, normals);
}

void FrameBuilder::BatchDraws(RenderStats& stats)
{
    // Sorted sprite quads that follow each other with the same program, material, overrides, texture and queue are
    // written into one vertex stream and drawn by the first of them; sorted draws of one mesh with the same material
    // are drawn by the first of them as instances.
    RenderFrame& f = *frame_;
    std::uint32_t calls = 0;
    DrawItem* head = nullptr;
    DrawItem* meshHead = nullptr;
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        DrawItem& d = f.items[i];
        if (i == f.overlayBegin) head = meshHead = nullptr;
        if (!(d.flags & RenderFrameFlags::Sprite)) {
            head = nullptr;
            if (meshHead && SameInstance(*meshHead, d)) {
                JoinInstance(*meshHead, d, true);
                continue;
            }
            meshHead = &d;
            d.drawCall = calls++;
            continue;
        }
        meshHead = nullptr;
        const bool joins = head && head->program == d.program && head->material == d.material &&
                           head->overrides == d.overrides && head->spriteTexture == d.spriteTexture &&
                           head->queue == d.queue;
        if (joins) {
            d.flags |= RenderFrameFlags::Batched;
            d.drawCall = head->drawCall;
            ++head->quadCount;
        } else {
            head = &d;
            d.drawCall = calls++;
            d.quadFirst = stats.spriteQuads;
            d.quadCount = 1;
        }
        ++stats.spriteQuads;
        if (!writeSpriteVertices_) continue;
        // The unit square through the model matrix; its normal is the quad mesh's (0, 0, -1) as the normal matrix
        // would turn it.
        const glm::mat4& m = d.model;
        const glm::vec3 x(m[0]), y(m[1]), z(m[2]);
        const glm::vec3 xy = glm::cross(x, y);
        const float det = glm::dot(xy, z);
        const glm::vec3 normal = det != 0.0f ? glm::normalize(-xy / det) : glm::vec3(0.0f, 0.0f, -1.0f);
        static constexpr glm::vec2 kCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        for (const glm::vec2& c : kCorners)
            f.spriteVertices.push_back({glm::vec3(m * glm::vec4(c, 0.0f, 1.0f)), normal,
                                        c * glm::vec2(d.spriteST) + glm::vec2(d.spriteST.z, d.spriteST.w), d.spriteColor});
    }
    stats.drawCalls = calls;

    calls = 0;
    meshHead = nullptr;
    for (DrawItem& d : f.shadowItems) {
        if (meshHead && SameShadowInstance(*meshHead, d)) {
            JoinInstance(*meshHead, d, false);
            continue;
        }
        meshHead = &d;
        d.drawCall = calls++;
    }
    stats.shadowDrawCalls = calls;
}

void FrameBuilder::SortItems(std::vector<DrawItem>& items)
{
    // Small keys are sorted, not the items themselves (a thousand particles are a thousand fat items), and the items
    // are then moved once into their places.
    // Equal keys go near to far, so hidden fragments fail the depth test early; then creation order.
    const auto less = [](const SortKey& a, const SortKey& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    };
    // The scene is collected in the same order frame after frame, and mostly lands in the same places: last frame's
    // order is tried first and kept when it is still sorted (orders are unique, so the sorted order is too).
    std::vector<std::uint32_t>& previous = &items == &frame_->items ? previousOrder_ : previousShadowOrder_;
    keys_.clear();
    bool reused = previous.size() == items.size();
    if (reused) {
        for (std::size_t i = 0; i < items.size() && reused; ++i) {
            const std::uint32_t at = previous[i];
            const DrawItem& d = items[at];
            keys_.push_back({d.key, d.depth, d.order, at});
            reused = i == 0 || less(keys_[i - 1], keys_[i]);
        }
    }
    if (!reused) {
        keys_.clear();
        for (std::size_t i = 0; i < items.size(); ++i)
            keys_.push_back({items[i].key, items[i].depth, items[i].order, static_cast<std::uint32_t>(i)});
        std::sort(keys_.begin(), keys_.end(), less);
        previous.clear();
        for (const SortKey& k : keys_) previous.push_back(k.index);
    }
    sorted_.clear();
    for (const SortKey& k : keys_) sorted_.push_back(items[k.index]);
    items.swap(sorted_);
}

void FrameBuilder::Sort(RenderStats& stats)
{
    RenderFrame& f = *frame_;
    SortItems(f.items);
    SortItems(f.shadowItems);
    f.overlayBegin = static_cast<std::size_t>(
        std::find_if(f.items.begin(), f.items.end(), [](const DrawItem& d) { return d.queue > kLastBeforeInterface; }) -
        f.items.begin());

    BatchDraws(stats);
    int program = -1;
    const Material* material = nullptr;
    const MaterialProperties* overrides = nullptr;
    const Texture* texture = nullptr;
    for (const DrawItem& d : f.items) {
        stats.triangles += d.mesh->SubMeshes()[d.subMesh].indexCount / 3;
        if (d.flags & RenderFrameFlags::Batched) continue;
        const Texture* spriteTexture = (d.flags & RenderFrameFlags::Sprite) ? d.spriteTexture : nullptr;
        // Instanced runs and untextured meshes are drawn by programs of their own.
        const int used = d.program * 4 + ((d.flags & RenderFrameFlags::Instanced) ? 2 : 0) +
                         ((d.flags & RenderFrameFlags::Untextured) ? 1 : 0);
        if (used != program) ++stats.programChanges;
        if (used != program || d.material != material || d.overrides != overrides || spriteTexture != texture)
            ++stats.materialChanges;
        program = used;
        material = d.material;
        overrides = d.overrides;
        texture = spriteTexture;
    }
    for (const DrawItem& d : f.shadowItems) stats.triangles += d.mesh->SubMeshes()[d.subMesh].indexCount / 3;
}

} // namespace Engine
