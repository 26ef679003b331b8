/*
 * Builds a demonstration scene in which fog, shadows, tiling, a property block, skinning, a sprite
 * and drawing over the interface can be seen together. Build creates the shared box mesh and the
 * checker texture first, because the helpers and the stretchy body use them, and sets up the
 * camera before casting the ray that places the last box. Meshes, textures, materials and the
 * sprite are owned by the ShowcaseScene, while components get plain pointers to them, so it has to
 * outlive their use in the scene. Two small components then move objects in each Update.
 */
#include "tools/showcase/ShowcaseScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Showcase {

namespace {

// Turns its object about the vertical axis.
class Spinner : public Engine::Component {
public:
    explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void Update() override
    {
        auto& t = GetTransform();
        // Scaling by the frame's duration keeps the turning rate independent of the frame rate: at
        // 20 degrees per second a full turn takes 18 seconds.
        t.SetLocalEulerAngles(t.LocalEulerAngles() + glm::vec3(0.0f, speed_ * Engine::Time::DeltaTime(), 0.0f));
    }

private:
    float speed_;
};

// Moves the head of the stretchy body back and forth so the skinned middle keeps spanning tail to head.
class Stretcher : public Engine::Component {
public:
    Stretcher(float rest, float reach) : rest_(rest), reach_(reach) {}
    void Update() override
    {
        // Maps the sine from -1..1 to 0..1, so z runs from rest to rest + reach, with one cycle in
        // about 4.2 seconds. The position follows from the time since start rather than from the
        // previous frame, so no error builds up.
        const float s = 0.5f + 0.5f * std::sin(static_cast<float>(Engine::Time::TimeSinceStart()) * 1.5f);
        auto p = GetTransform().LocalPosition();
        p.z = rest_ + reach_ * s;
        GetTransform().SetLocalPosition(p);
    }

private:
    float rest_, reach_;
};

// A cell is size / cells pixels wide, and the parity of column plus row picks the colour. With
// size 64 and 4 cells, pixel (20, 0) is in column 1, which is odd and gets a, while pixel (0, 0)
// gets b. Colour components must lie in 0..1 to fit a byte after scaling.
std::unique_ptr<Engine::Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2;
            const glm::vec4& c = odd ? a : b;
            for (int k = 0; k < 4; ++k)
                px[(static_cast<std::size_t>(y) * size + x) * 4 + k] = static_cast<std::uint8_t>(c[k] * 255.0f);
        }
    return std::make_unique<Engine::Texture>("Checker", size, size, std::move(px));
}

std::unique_ptr<Engine::Texture> Disc(int size)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from 1 to 0 across the last pixel before the radius, which smooths the
            // outline.
            const float alpha = std::clamp(r - d, 0.0f, 1.0f);
            // Darker left half, so mirroring shows.
            const float shade = x < size / 2 ? 0.75f : 1.0f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(255 * shade);
            p[1] = static_cast<std::uint8_t>(200 * shade);
            p[2] = static_cast<std::uint8_t>(40 * shade);
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    return std::make_unique<Engine::Texture>("Disc", size, size, std::move(px));
}

// Turns local +z towards the direction. The direction may be neither zero, which cannot be
// normalised, nor vertical, since a direction parallel to the up vector defines no sideways axis.
glm::quat Facing(const glm::vec3& direction) { return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)); }

} // namespace

// The returned reference stays valid when more materials are added, because the vector holds
// pointers and its growth does not move the materials themselves. Build relies on this when it
// keeps the addresses of the row materials.
Engine::Material& ShowcaseScene::AddMaterial(const char* name, const glm::vec4& color, const Engine::Shader& shader)
{
    materials_.push_back(std::make_unique<Engine::Material>(name, shader));
    materials_.back()->SetColor(color);
    return *materials_.back();
}

// box_ must already be set, which Build does before its first box. The material is passed by
// address and stays owned by materials_.
Engine::SceneObject& ShowcaseScene::AddBox(Engine::Scene& scene, const char* name, const glm::vec3& position,
                                           const glm::vec3& size, Engine::Material& material)
{
    auto& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(size);
    object.AddComponent<Engine::MeshFilter>().SetSharedMesh(box_);
    object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);
    return object;
}

// Build must have set box_ and stored the checker as textures_[0] before this runs. The bones are
// created under one root, and the skinned tube is bound to them only once both exist.
void ShowcaseScene::BuildStretchBody(Engine::Scene& scene)
{
    // A square tube from z = 0 (bound to Tail) to z = 1 (bound to Head), in rings so it bends evenly.
    auto mesh = std::make_unique<Engine::Mesh>("StretchMiddle");
    const int rings = 8;
    const float h = 0.35f;
    const glm::vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    // Neighbouring sides do not share vertices, so each keeps its own flat normal and the tube's
    // edges stay sharp. Four sides of 9 rings with 2 vertices make 72 vertices.
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
        // The midpoint of a side points straight out from the axis: corners (-h, -h) and (h, -h)
        // give (0, -h), which normalises to (0, -1).
        const glm::vec3 normal = glm::normalize(glm::vec3((a + b) * 0.5f, 0.0f));
        // Must be read before this side's vertices are added, since its indices count from here: 0
        // for the first side, 18 for the second.
        const auto base = static_cast<std::uint32_t>(mesh->Positions().size());
        for (int r = 0; r <= rings; ++r) {
            const float z = static_cast<float>(r) / rings;
            for (const glm::vec2& c : {a, b}) {
                mesh->Positions().push_back(glm::vec3(c, z));
                mesh->Normals().push_back(normal);
                // The u coordinate runs along the body and v across the side, so the texture's x
                // tiling below repeats along the length.
                mesh->Uvs().push_back(glm::vec2(z, c == a ? 0.0f : 1.0f));
                mesh->Skin().joints.push_back(glm::u8vec4(0, 1, 0, 0));
                // The weights sum to 1 and shift evenly from Tail to Head: a ring at z = 0.25
                // follows Tail by 0.75 and Head by 0.25.
                mesh->Skin().weights.push_back(glm::vec4(1.0f - z, z, 0.0f, 0.0f));
            }
        }
        for (int r = 0; r < rings; ++r) {
            // Each ring added a pair, a then b, so i and i + 1 lie on this ring and i + 2 and i +
            // 3 on the next. Ring 3 of the second side starts at 18 + 6 = 24.
            const std::uint32_t i = base + static_cast<std::uint32_t>(r) * 2;
            // Outward faces keep cross(b - a, c - a) pointing away from the tube's axis.
            for (std::uint32_t k : {i, i + 1, i + 2, i + 1, i + 3, i + 2}) mesh->Indices().push_back(k);
        }
    }
    // The order of the names must match joint indices 0 and 1 used above and the matrices below.
    // The same names are given to the bone objects under the root.
    mesh->Skin().jointNames = {"Tail", "Head"};
    // Head is bound at z = 1, so its matrix moves that point back to the bone's origin. With Head
    // at z = 2, the ring at 0.5 lands at 0.5 * 0.5 + 0.5 * (0.5 - 1 + 2) = 1, halfway along, so
    // the tube stretches evenly.
    mesh->Skin().inverseBindMatrices = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1))};
    mesh->Apply();

    auto& root = scene.CreateObject("Racer");
    root.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.45f, 1.0f));
    auto& tail = scene.CreateObject("Tail", &root);
    auto& head = scene.CreateObject("Head", &root);
    head.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    // The resting distance repeats the z of Head's starting position, and the reach of 3 lets it
    // travel from 2 to 5 while Tail stays at the root's origin.
    head.AddComponent<Stretcher>(2.0f, 3.0f);
    auto& tint = AddMaterial("Body", glm::vec4(0.95f, 0.35f, 0.55f, 1.0f), Engine::Shader::Lit());
    tint.SetTexture(Engine::ShaderProperty::BaseMap, textures_[0].get());
    tint.SetVector(Engine::ShaderProperty::BaseMapST, glm::vec4(4.0f, 1.0f, 0.0f, 0.0f));
    auto& middle = scene.CreateObject("Middle", &root);
    auto& skinned = middle.AddComponent<Engine::SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh.get());
    skinned.SetSharedMaterial(&tint);
    skinned.BindBones(root);
    auto& endMaterial = AddMaterial("BodyEnds", glm::vec4(0.95f, 0.35f, 0.55f, 1.0f), Engine::Shader::Lit());
    // The caps are children of the bones, so they travel with the ends of the tube without any
    // skinning.
    for (auto* end : {&tail, &head}) {
        auto& cap = scene.CreateObject("Cap", end);
        cap.GetTransform().SetLocalScale(glm::vec3(0.8f));
        cap.AddComponent<Engine::MeshFilter>().SetSharedMesh(box_);
        cap.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&endMaterial);
    }
    // Moving the pointer leaves the mesh at the same address, so the one given to the renderer
    // stays valid. Without this the mesh would be destroyed on return.
    meshes_.push_back(std::move(mesh));
}

void ShowcaseScene::Build(Engine::Scene& scene, int width, int height, const glm::vec2& overlayPixel)
{
    // The same colour serves as fog and as camera background, so distant objects fade into the
    // backdrop instead of standing out as silhouettes.
    const glm::vec4 fog(0.64f, 0.80f, 0.93f, 1.0f);
    Engine::RenderSettings::SetAmbientSkyColor({0.44f, 0.50f, 0.62f, 1.0f});
    Engine::RenderSettings::SetAmbientEquatorColor({0.36f, 0.36f, 0.40f, 1.0f});
    Engine::RenderSettings::SetAmbientGroundColor({0.22f, 0.19f, 0.16f, 1.0f});
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogColor(fog);
    Engine::RenderSettings::SetFogStartDistance(12.0f);
    Engine::RenderSettings::SetFogEndDistance(55.0f);

    meshes_.push_back(Engine::PrimitiveMeshes::Box());
    // A plain pointer to the mesh object, which stays valid while meshes_ grows because only the
    // owning pointers move.
    box_ = meshes_.back().get();
    meshes_.push_back(Engine::PrimitiveMeshes::Plane(24.0f, 120.0f));
    Engine::Mesh* plane = meshes_.back().get();
    // Has to be the first texture stored, since the tiled box and the stretchy body both fetch it
    // as textures_[0].
    textures_.push_back(Checker(64, 4, glm::vec4(1.0f), glm::vec4(0.55f, 0.55f, 0.60f, 1.0f)));

    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetLocalPosition(glm::vec3(0.0f, 5.0f, -7.0f));
    cameraObject.GetTransform().SetLocalEulerAngles(glm::vec3(22.0f, 0.0f, 0.0f));
    camera_ = &cameraObject.AddComponent<Engine::Camera>();
    camera_->SetFieldOfView(60.0f);
    camera_->SetBackgroundColor(fog);
    camera_->SetFarClip(200.0f);

    auto& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalRotation(Facing(glm::vec3(0.55f, -1.0f, 0.45f)));
    auto& light = sun.AddComponent<Engine::Light>();
    light.SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    light.SetIntensity(1.0f);
    light.SetShadows(Engine::LightShadows::Hard);
    light.SetShadowStrength(0.8f);

    auto& groundMaterial = AddMaterial("Ground", glm::vec4(0.50f, 0.66f, 0.44f, 1.0f), Engine::Shader::Lit());
    auto& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 50.0f));
    ground.AddComponent<Engine::MeshFilter>().SetSharedMesh(plane);
    ground.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&groundMaterial);

    // A row of coloured boxes on both sides of the road, disappearing into the fog.
    const glm::vec4 colours[6] = {{0.93f, 0.30f, 0.28f, 1}, {0.98f, 0.62f, 0.20f, 1}, {0.98f, 0.86f, 0.25f, 1},
                                  {0.40f, 0.80f, 0.35f, 1}, {0.30f, 0.55f, 0.95f, 1}, {0.65f, 0.40f, 0.90f, 1}};
    Engine::Material* rowMaterials[6];
    for (int i = 0; i < 6; ++i) rowMaterials[i] = &AddMaterial("Row", colours[i], Engine::Shader::Lit());
    for (int i = 0; i < 14; ++i) {
        // The rows run from z = 7 to 72, which is 14 to 79 ahead of the camera at z = -7, so they
        // begin near the fog's start distance of 12 and end well past its end distance of 55.
        const float z = 7.0f + i * 5.0f;
        AddBox(scene, "RowLeft", {-3.2f, 0.75f, z}, glm::vec3(1.5f), *rowMaterials[i % 6]);
        // The shift by 3 of 6 colours keeps facing boxes different: the first pair takes colours 0
        // and 3, the fifth 4 and 1.
        AddBox(scene, "RowRight", {3.2f, 0.75f, z}, glm::vec3(1.5f), *rowMaterials[(i + 3) % 6]);
    }

    // Tiling: the checker repeated twice across each face.
    auto& tiled = AddMaterial("Tiled", glm::vec4(1.0f), Engine::Shader::Lit());
    tiled.SetTexture(Engine::ShaderProperty::BaseMap, textures_[0].get());
    tiled.SetVector(Engine::ShaderProperty::BaseMapST, glm::vec4(2.0f, 2.0f, 0.0f, 0.0f));
    AddBox(scene, "Tiled", {1.8f, 0.8f, 2.5f}, glm::vec3(1.6f), tiled).AddComponent<Spinner>(20.0f);

    // The flash: white blended at half strength over a blue box, through the renderer's property block.
    auto& flashed = AddBox(scene, "Flashed", {-1.8f, 0.8f, 2.5f}, glm::vec3(1.6f), *rowMaterials[4]);
    Engine::MaterialPropertyBlock flash;
    flash.SetColor("_FinalColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    flashed.GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(flash);

    BuildStretchBody(scene);

    // A world-space sprite, mirrored.
    textures_.push_back(Disc(64));
    sprite_ = std::make_unique<Engine::Sprite>("Disc", textures_.back().get(), glm::vec4(0, 0, 64, 64));
    auto& coin = scene.CreateObject("Coin");
    coin.GetTransform().SetLocalPosition(glm::vec3(0.0f, 2.6f, 9.0f));
    auto& sprite = coin.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(sprite_.get());
    sprite.SetSize(glm::vec2(1.4f));
    // The disc's darker half is drawn on the left, so it should appear on the right here.
    sprite.SetFlipX(true);

    // Drawn after the interface: it stays in front of the panel it overlaps.
    auto& overMaterial = AddMaterial("AboveInterface", glm::vec4(0.95f, 0.25f, 0.55f, 1.0f), Engine::Shader::Lit());
    overMaterial.SetRenderQueue(4101);
    glm::vec3 origin, direction;
    // The pixel must be measured in the same width and height as given here, and the camera's
    // position, rotation and field of view must already be set. The box is placed once, 3 along
    // the ray through that pixel, so it does not follow the panel if the window's size changes
    // later.
    camera_->ScreenPointToRay(overlayPixel, width, height, origin, direction);
    auto& over = AddBox(scene, "AboveInterface", origin + direction * 3.0f, glm::vec3(0.35f), overMaterial);
    over.GetTransform().SetLocalEulerAngles(glm::vec3(20.0f, 35.0f, 0.0f));
    over.AddComponent<Spinner>(45.0f);
}

} // namespace Showcase
