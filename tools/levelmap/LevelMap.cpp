/*
 * Draws a level from above into an RGB image by filling the triangles of its meshes on the CPU,
 * keeping a height per pixel so that the higher surface shows. Draw collects a prefab per element
 * class, sizes a Canvas that cuts the road into strips side by side, then walks the blocks in
 * order and clones an object for each record. DrawObject shades the triangles of that clone and
 * passes them to the Canvas. Triangles, discs and lines end in Fill, which updates colour and
 * depth together, so both buffers must have their size before anything is drawn.
 */
#include "tools/levelmap/LevelMap.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/generation/BlockData.h"
#include "game/generation/Coin.h"
#include "game/generation/ElementTypes.h"
#include "game/generation/GenerationElement.h"
#include "game/generation/LevelData.h"
#include "game/generation/Obstacle.h"

#include <stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <typeindex>

namespace LevelMap {

using Vellox::Application::Generation::BlockData;
using Vellox::Application::Generation::GenerationElement;
using Vellox::Application::Generation::LevelData;

// Packs the pixel as 0xRRGGBB. x and y must lie inside the image. In an image 100 wide, pixel (2,
// 1) starts at byte (100 + 2) * 3 = 306.
std::uint32_t Image::At(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t(rgb[i]) << 16) | (std::uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
}

bool WritePng(const Image& image, const std::string& path)
{
    // The last argument is the row stride: rows are packed without padding. stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3) != 0;
}

namespace {

// Strip k shows z from k * stripLength to (k + 1) * stripLength, and its leftmost column is k *
// (stripPixels + gap). image and depth share one row-by-row pixel order.
struct Canvas {
    Image image;
    std::vector<float> depth;
    Options options;
    int strips = 1;
    int stripPixels = 0;
    int gap = 0;

    // Does no clipping of its own, so callers must pass a pixel inside the image.
    void Fill(int x, int y, glm::vec3 color, float d)
    {
        const std::size_t i =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
        // Equal depth passes, so of two shapes at the same height the later one shows.
        if (d < depth[i]) return;
        depth[i] = d;
        // Clamped before the cast because bright tints can exceed 1; adding 0.5 rounds to the
        // nearest byte.
        for (int c = 0; c < 3; ++c)
            image.rgb[i * 3 + c] = static_cast<std::uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    // World (x, z) in strip k to pixel coordinates (fractional).
    glm::vec2 ToPixel(int k, float x, float z) const
    {
        // v runs against z, so driving forward moves up the strip. With 8 pixels per unit,
        // halfWidth 7, stripLength 50 and gap 8, stripPixels is 112, and x = 0, z = 60 in strip 1
        // gives u = 120 + 56 = 176 and v = (100 - 60) * 8 = 320.
        const float s = options.pixelsPerUnit;
        const float u = static_cast<float>(k * (stripPixels + gap)) + (x + options.halfWidth) * s;
        const float v = (static_cast<float>(k + 1) * options.stripLength - z) * s;
        return {u, v};
    }

    // World y serves as the depth, since the view is straight down.
    void Triangle(const glm::vec3 (&p)[3], glm::vec3 color)
    {
        const float zmin = std::min({p[0].z, p[1].z, p[2].z}), zmax = std::max({p[0].z, p[1].z, p[2].z});
        // A triangle over a strip boundary is drawn once in each strip it touches: with
        // stripLength 50, z from 48 to 53 covers strips 0 and 1, and each clips away the other's
        // part.
        const int first = std::max(0, static_cast<int>(std::floor(zmin / options.stripLength)));
        const int last = std::min(strips - 1, static_cast<int>(std::floor(zmax / options.stripLength)));
        for (int k = first; k <= last; ++k) {
            glm::vec2 q[3];
            for (int i = 0; i < 3; ++i) q[i] = ToPixel(k, p[i].x, p[i].z);
            const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
            // Upright faces have no area from above and would divide by zero below.
            if (std::abs(area) < 1e-6f) continue;
            // Clipping to the strip's own columns keeps geometry wider than halfWidth out of the
            // gap and the neighbouring strip.
            const int x0 =
                std::max(k * (stripPixels + gap), static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
            const int x1 = std::min(k * (stripPixels + gap) + stripPixels - 1,
                                    static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
            const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // Weights of the corners at the pixel centre. Dividing by the signed area
                    // makes them positive inside for either winding, so faces are drawn whichever
                    // way they point.
                    const float w0 = ((q[1].x - c.x) * (q[2].y - c.y) - (q[2].x - c.x) * (q[1].y - c.y)) / area;
                    const float w1 = ((q[2].x - c.x) * (q[0].y - c.y) - (q[0].x - c.x) * (q[2].y - c.y)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    Fill(x, y, color, w0 * p[0].y + w1 * p[1].y + w2 * p[2].y);
                }
        }
    }

    // Drawn only in the strip that holds its centre; whatever reaches past that strip's edge is
    // cut off.
    void Disc(float x, float z, float radius, glm::vec3 color, float d)
    {
        const int k = static_cast<int>(std::floor(z / options.stripLength));
        if (k < 0 || k >= strips) return;
        const glm::vec2 c = ToPixel(k, x, z);
        // The floor of 1.5 pixels keeps discs visible at small scales: radius 0.33 gives 2.64
        // pixels at 8 per unit, but only 1.32 at 4, which is raised to 1.5.
        const float r = std::max(1.5f, radius * options.pixelsPerUnit);
        for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
            for (int px = static_cast<int>(c.x - r); px <= static_cast<int>(c.x + r); ++px) {
                if (y < 0 || y >= image.height || px < k * (stripPixels + gap) ||
                    px >= k * (stripPixels + gap) + stripPixels)
                    continue;
                const float dx = static_cast<float>(px) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
                if (dx * dx + dy * dy <= r * r) Fill(px, y, color, d);
            }
    }

    void LineAcross(float z, glm::vec3 color)
    {
        // A z past the end falls back to the last strip, where the clamp below puts the line on
        // the top row. A z exactly on a boundary belongs to the next strip and is clamped to its
        // bottom row.
        const int k = std::min(strips - 1, static_cast<int>(std::floor(z / options.stripLength)));
        if (k < 0) return;
        const int y = std::clamp(static_cast<int>(ToPixel(k, 0.0f, z).y), 0, image.height - 1);
        // Depth 1e6 lays the line over the level's meshes and coins.
        for (int x = k * (stripPixels + gap); x < k * (stripPixels + gap) + stripPixels; ++x) Fill(x, y, color, 1e6f);
    }
};

// Draws the object and its children recursively; an inactive object hides its whole subtree.
void DrawObject(Canvas& canvas, const Engine::SceneObject& object, const glm::mat4& toWorld)
{
    if (!object.ActiveSelf()) return;
    const auto* filter = object.GetComponent<Engine::MeshFilter>();
    const auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    if (filter && renderer && filter->SharedMesh() && renderer->Enabled()) {
        const Engine::Mesh& mesh = *filter->SharedMesh();
        const glm::mat4 world = toWorld * object.GetTransform().LocalToWorld();
        const auto materials = renderer->SharedMaterials();
        const auto& positions = mesh.Positions();
        const auto& colors = mesh.Colors();
        const auto& indices = mesh.Indices();
        const auto& subMeshes = mesh.SubMeshes();
        for (std::size_t s = 0; s < subMeshes.size(); ++s) {
            // Submeshes beyond the material list reuse the last material: with two materials, the
            // third submesh takes index 1. Without materials the tint is white.
            const Engine::Material* material = materials.empty() ? nullptr : materials[std::min(s, materials.size() - 1)];
            const glm::vec4 tint = material ? material->Color() : glm::vec4(1.0f);
            const auto& sub = subMeshes[s];
            // The i + 2 tests drop an incomplete last triangle, so 7 indices give two triangles.
            for (std::uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount && i + 2 < indices.size();
                 i += 3) {
                glm::vec3 p[3];
                glm::vec4 c(0.0f);
                for (int v = 0; v < 3; ++v) {
                    const std::uint32_t index = indices[i + static_cast<std::uint32_t>(v)];
                    p[v] = glm::vec3(world * glm::vec4(positions[index], 1.0f));
                    // Vertices without a colour count as white; the sum is averaged over the three
                    // corners below.
                    c += index < colors.size() ? colors[index] : glm::vec4(1.0f);
                }
                const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
                const float len = glm::length(n);
                // abs() makes the shade independent of winding. Level faces keep full brightness,
                // upright ones 0.55, and a 45 degree slope about 0.87. A degenerate triangle has
                // no normal and gets 0 here.
                const float up = len > 0.0f ? std::abs(n.y) / len : 0.0f;
                const glm::vec3 color = glm::vec3(c / 3.0f) * glm::vec3(tint) * (0.55f + 0.45f * up);
                canvas.Triangle(p, color);
            }
        }
    }
    // toWorld is handed down unchanged, as it holds only the block's shift and each object
    // multiplies in its own LocalToWorld.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(canvas, object.Child(i), toWorld);
}

} // namespace

// Only the pointer is kept, so the store must outlive the Renderer.
Renderer::Renderer(Engine::Resources& store) : store_(&store) {}

Image Renderer::Draw(const LevelData& level, const Options& options, Stats* stats)
{
    // The template of every element class under "Prefabs/"; ones that do not load are skipped.
    std::map<std::type_index, const Engine::Prefab*> templates;
    for (const std::string& path : store_->List("Prefabs", ".prefab")) {
        try {
            const Engine::Prefab* prefab = store_->Load<Engine::Prefab>(path);
            // Keyed by the element's dynamic type. emplace keeps the first prefab listed for a
            // class and ignores later ones.
            if (const auto* element = prefab->GetComponent<GenerationElement>())
                templates.emplace(std::type_index(typeid(*element)), prefab);
        } catch (const std::exception&) {
        }
    }

    Canvas canvas;
    canvas.options = options;
    // Leaves 30 units after the finish and at least one full strip: distance 200 with stripLength
    // 50 gives 230 units, hence 5 strips.
    const float length = std::max(level.GetDistance() + 30.0f, options.stripLength);
    canvas.strips = static_cast<int>(std::ceil(length / options.stripLength));
    canvas.stripPixels = static_cast<int>(std::round(2.0f * options.halfWidth * options.pixelsPerUnit));
    canvas.gap = std::max(2, static_cast<int>(options.pixelsPerUnit));
    canvas.image.width = canvas.strips * canvas.stripPixels + (canvas.strips - 1) * canvas.gap;
    canvas.image.height = static_cast<int>(std::round(options.stripLength * options.pixelsPerUnit));
    canvas.image.rgb.assign(static_cast<std::size_t>(canvas.image.width) * canvas.image.height * 3, 20);
    // Minus infinity lets the first Fill of a pixel pass, even the ground at -1e5.
    canvas.depth.assign(static_cast<std::size_t>(canvas.image.width) * canvas.image.height,
                        -std::numeric_limits<float>::infinity());
    // Ground colour under the strips only, so the gaps keep the dark fill. Its depth is low enough
    // for the level's geometry to cover it.
    for (int k = 0; k < canvas.strips; ++k)
        for (int y = 0; y < canvas.image.height; ++y)
            for (int x = 0; x < canvas.stripPixels; ++x)
                canvas.Fill(k * (canvas.stripPixels + canvas.gap) + x, y, {0.28f, 0.45f, 0.25f}, -1e5f);

    Stats counted;
    float blockStart = 0.0f;
    for (const BlockData* block : level.GetData()) {
        // An empty slot takes up no length; the next block starts at the same z.
        if (!block) continue;
        for (const BlockData::GenerationElementData& record : block->Elements()) {
            ++counted.elements;
            // Record positions are relative to their block, so this shift places them along the
            // road.
            const glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, blockStart));
            // A class the registry does not know is drawn from the record's own mesh (counted as unknown).
            const std::type_index type = [&record]() -> std::type_index {
                try {
                    return Vellox::Application::Generation::ElementTypes::Find(record.objectTypeString);
                } catch (const std::exception&) {
                    // No prefab is keyed by void, so the lookup below misses and the record takes
                    // the fallback.
                    return typeid(void);
                }
            }();
            const auto found = templates.find(type);
            std::unique_ptr<Engine::SceneObject> clone;
            if (found != templates.end()) {
                clone = Engine::CloneDetached(*found->second);
            } else {
                // Also reached by a known class for which no prefab loaded.
                ++counted.unknown;
                clone = std::make_unique<Engine::SceneObject>("Element");
                clone->AddComponent<Engine::MeshFilter>();
                clone->AddComponent<Engine::MeshRenderer>();
            }
            // DrawObject skips inactive objects, so a template saved inactive would otherwise
            // leave no trace.
            clone->SetActive(true);
            Engine::Transform& t = clone->GetTransform();
            t.SetLocalPosition(record.transformInfo.position);
            t.SetLocalRotation(record.transformInfo.rotation);
            t.SetLocalScale(record.transformInfo.scale);
            auto* filter = clone->GetComponent<Engine::MeshFilter>();
            auto* renderer = clone->GetComponentInChildren<Engine::MeshRenderer>(true);
            // The record's mesh and materials replace the template's; if either component is
            // absent, the clone is drawn as its prefab has it.
            if (filter && renderer) {
                filter->SetSharedMesh(record.mesh);
                renderer->SetSharedMaterials(record.materials);
            }
            DrawObject(canvas, *clone, toWorld);
            auto* element = clone->GetComponent<GenerationElement>();
            // element is null for fallback clones, and dynamic_cast of null gives null, so they
            // count neither as coins nor as obstacles.
            if (dynamic_cast<Vellox::Application::Generation::Coin*>(element)) {
                ++counted.coins;
                const glm::vec3 at = glm::vec3(toWorld * glm::vec4(record.transformInfo.position, 1.0f));
                // The added 10 units keep the marker above the coin's own mesh and anything
                // hanging closely over it.
                canvas.Disc(at.x, at.z, 0.33f, {1.0f, 0.82f, 0.1f}, at.y + 10.0f);
            }
            if (dynamic_cast<Vellox::Application::Generation::Obstacle*>(element)) ++counted.obstacles;
        }
        // Advanced only after the block's elements are placed, so the line marks the block's end:
        // lengths 20 and 30 give lines at 20 and 50.
        blockStart += block->settings.length;
        canvas.LineAcross(blockStart, {0.9f, 0.9f, 0.9f});
    }
    // Drawn last, so at equal depth it replaces a block line on the same row.
    canvas.LineAcross(level.GetDistance(), {0.9f, 0.1f, 0.1f});
    if (stats) *stats = counted;
    // A member of a local is not moved implicitly; without std::move the whole pixel buffer would
    // be copied.
    return std::move(canvas.image);
}

} // namespace LevelMap
