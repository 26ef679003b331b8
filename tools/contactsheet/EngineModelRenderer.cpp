/*
 * Turns a GLB and its node layout into one square picture by building a small engine scene and
 * reading back a single frame. The constructor starts one offscreen runtime and renderer, which
 * later Render calls share. Each call empties the scene, adds camera, sun, ground and meshes,
 * draws at double size and shrinks the result. Body materials, their textures and the eye model
 * are cached between calls, while the drawn model lives for one call only, so the scene is cleared
 * again before a normal return.
 */
#include "EngineModelRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <stdexcept>

namespace ContactSheet {

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// Drawn pixels per output pixel along each axis: a cell of 128 is rendered at 256 x 256 and then
// reduced by the same factor.
constexpr int kSuper = 2;

// Splits a world matrix into position, rotation and scale. Column lengths give the scale, so a
// first column of (0, 0, -2) means scale.x = 2 and axis (0, 0, -1). The matrix must have non-zero
// scale and no shear or mirroring. World values can be set as local ones because the callers place
// either root objects or children of a rig that is not moved.
void Place(SceneObject& object, const glm::mat4& world)
{
    const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2])));
    const glm::mat3 rotation(glm::vec3(world[0]) / scale.x, glm::vec3(world[1]) / scale.y, glm::vec3(world[2]) / scale.z);
    object.GetTransform().SetLocalPosition(glm::vec3(world[3]));
    object.GetTransform().SetLocalRotation(glm::quat_cast(rotation));
    object.GetTransform().SetLocalScale(scale);
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Members are destroyed in reverse order, so the declaration order matters: the materials in
// `bodies` go before the textures they point to, and the runtime outlives the meshes, materials
// and textures declared after it.
struct EngineModelRenderer::Impl {
    int cell = 0;
    SceneLight light;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<Mesh> ground = PrimitiveMeshes::Plane(1.0f, 1.0f, "Ground");
    Material groundMaterial{"Ground"};
    Material vertexColours{"VertexColours"};
    Material road{"Road"};
    Material stripes{"Stripes"};
    std::map<std::string, std::unique_ptr<Texture>> textures;
    std::map<std::string, std::unique_ptr<Material>> bodies;
    std::unique_ptr<Model> eye;
    // Set once the lookup has been tried, even if no file was found, so only the first model's
    // folder is searched.
    bool eyeLoaded = false;

    // Builds a skin's material on first use; "Fox" reads FoxBody.png. The cache key is the skin
    // name alone, so a later call with another folder still gets the first texture.
    Material& BodyMaterial(const std::string& skin, const fs::path& dir)
    {
        auto it = bodies.find(skin);
        if (it != bodies.end()) return *it->second;
        auto tex = Texture::LoadPngFile(dir / (skin + "Body.png"));
        tex->SetWrap(TextureWrap::Repeat);
        auto mat = std::make_unique<Material>(skin + "Body");
        mat->SetTexture("_BaseMap", tex.get());
        // Moving the unique_ptr does not move the texture, so the raw pointer already given to the
        // material stays valid.
        textures.emplace(skin, std::move(tex));
        return *bodies.emplace(skin, std::move(mat)).first->second;
    }

    // The order of the tests decides: "RoadStripes" must match the Stripes suffix before the Road
    // prefix. "FoxMiddle" loses its six-letter ending and asks for skin "Fox".
    Material& MaterialFor(const std::string& mesh, const fs::path& textureDir)
    {
        if (EndsWith(mesh, "Middle")) return BodyMaterial(mesh.substr(0, mesh.size() - 6), textureDir);
        if (EndsWith(mesh, "Stripes")) return stripes;
        if (mesh.rfind("Road", 0) == 0) return road;
        return vertexColours;
    }
};

EngineModelRenderer::EngineModelRenderer(int cellSize, const SceneLight& light) : impl_(std::make_unique<Impl>())
{
    impl_->cell = cellSize;
    impl_->light = light;
    RuntimeOptions options;
    options.headless = true;
    options.offscreenGraphics = true;
    options.width = cellSize * kSuper;
    options.height = cellSize * kSuper;
    options.title = "contactsheet";
    impl_->runtime = std::make_unique<Runtime>(options);
    // Checked before the RenderSystem is built, since the runtime can exist without graphics.
    if (!impl_->runtime->HasGraphics())
        throw std::runtime_error("no offscreen GL context for the game's renderer (use --software)");
    impl_->renderer = std::make_unique<RenderSystem>(RenderSystemOptions{}, true);
    impl_->groundMaterial.SetColor(glm::vec4(0.8f, 0.81f, 0.78f, 1.0f));
    impl_->road.SetColor(glm::vec4(0.42f, 0.45f, 0.52f, 1.0f));
    impl_->stripes.SetColor(glm::vec4(1.0f));
}

// Scene objects refer to meshes and materials owned by Impl, so they go first; the renderer
// follows while the runtime still exists.
EngineModelRenderer::~EngineModelRenderer()
{
    if (impl_->runtime) impl_->runtime->GetScene().Clear();
    impl_->renderer.reset();
}

SheetImage EngineModelRenderer::Render(const fs::path& glb, const ModelScene& layout, const fs::path& textureDir,
                                       float azimuthDeg, float elevationDeg)
{
    Impl& im = *impl_;
    Scene& scene = im.runtime->GetScene();
    scene.Clear();
    const auto model = Model::LoadFile(glb);
    if (!im.eyeLoaded) {
        im.eyeLoaded = true;
        const fs::path eyePath = glb.parent_path() / "Eye.glb";
        if (fs::exists(eyePath)) im.eye = Model::LoadFile(eyePath);
    }

    RenderSettings::SetAmbientSkyColor(glm::vec4(im.light.sky, 1.0f));
    RenderSettings::SetAmbientEquatorColor(glm::vec4(im.light.equator, 1.0f));
    RenderSettings::SetAmbientGroundColor(glm::vec4(im.light.ground, 1.0f));
    RenderSettings::SetFog(false);

    // The camera frames a sphere around the bounding box: radius / sin(half the view angle) makes
    // the sphere just touch the view cone, and 1.08 adds a margin. Radius 1 gives 1 / 0.2588 *
    // 1.08, about 4.17. The floor of 0.3 keeps the distance above zero for a tiny model.
    const glm::vec3 centre = (layout.min + layout.max) * 0.5f;
    const float radius = std::max(0.3f, glm::length(layout.max - layout.min) * 0.5f);
    const float fov = 30.0f;
    const float dist = radius / std::sin(glm::radians(fov) * 0.5f) * 1.08f;
    const float az = glm::radians(azimuthDeg), el = glm::radians(elevationDeg);
    // Azimuth 0 looks from +Z and 90 from +X. Elevation must stay short of straight up or down,
    // where the view direction would line up with the up vector.
    const glm::vec3 eyePos =
        centre + dist * glm::vec3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));

    SceneObject& camObject = scene.CreateObject("Camera");
    camObject.GetTransform().SetLocalPosition(eyePos);
    camObject.GetTransform().SetLocalRotation(glm::quatLookAtLH(glm::normalize(centre - eyePos), glm::vec3(0, 1, 0)));
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetFieldOfView(fov);
    camera.SetNearClip(dist * 0.1f);
    camera.SetFarClip(dist * 4.0f);
    camera.SetBackgroundColor(glm::vec4(0.9f, 0.93f, 0.96f, 1.0f));

    SceneObject& sun = scene.CreateObject("Sun");
    // Light travels against toLight. Z serves as up here because an overhead sun would be parallel
    // to Y.
    sun.GetTransform().SetLocalRotation(glm::quatLookAtLH(-im.light.toLight, glm::vec3(0, 0, 1)));
    Light& light = sun.AddComponent<Light>();
    // The colour is divided by its red part, which becomes the intensity: a sun of (1.2, 1.08,
    // 0.9) gives colour (1, 0.9, 0.75) at intensity 1.2. The floor avoids dividing by zero.
    light.SetColor(glm::vec4(im.light.sun / std::max(1e-3f, im.light.sun.r), 1.0f));
    light.SetIntensity(im.light.sun.r);
    light.SetShadows(LightShadows::Hard);
    light.SetShadowStrength(im.light.shadow);

    const float groundR =
        std::max(glm::length(glm::vec2(layout.max.x - layout.min.x, layout.max.z - layout.min.z)) * 0.65f, 0.6f);
    SceneObject& ground = scene.CreateObject("Ground");
    // The small drop keeps the plane from sharing a depth with faces that rest exactly on the
    // ground.
    ground.GetTransform().SetLocalPosition(glm::vec3(centre.x, std::min(0.0f, layout.min.y) - 0.002f, centre.z));
    ground.GetTransform().SetLocalScale(glm::vec3(groundR * 2.0f, 1.0f, groundR * 2.0f));
    ground.AddComponent<MeshFilter>().SetSharedMesh(im.ground.get());
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(&im.groundMaterial);

    for (const MeshPlacement& p : layout.placements) {
        Mesh& mesh = model->GetMesh(p.mesh);
        if (p.joints.empty()) {
            SceneObject& object = scene.CreateObject(p.mesh);
            Place(object, p.world);
            object.AddComponent<MeshFilter>().SetSharedMesh(&mesh);
            object.AddComponent<MeshRenderer>().SetSharedMaterial(&im.MaterialFor(p.mesh, textureDir));
        } else {
            SceneObject& rig = scene.CreateObject(p.mesh + "Rig");
            // Joints carry world matrices, so they sit side by side under the rig without their
            // own hierarchy. They must be there before BindBones is handed the rig.
            for (const auto& [name, world] : p.joints) Place(scene.CreateObject(name, &rig), world);
            SceneObject& object = scene.CreateObject(p.mesh);
            Place(object, p.world);
            auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
            skinned.SetSharedMesh(&mesh);
            skinned.SetSharedMaterial(&im.MaterialFor(p.mesh, textureDir));
            skinned.BindBones(rig);
        }
    }
    if (im.eye)
        for (const auto& [name, world] : layout.markers) {
            if (name != "EyeLeft" && name != "EyeRight") continue;
            SceneObject& object = scene.CreateObject(name);
            Place(object, world);
            object.AddComponent<MeshFilter>().SetSharedMesh(&im.eye->GetMesh("Eye"));
            object.AddComponent<MeshRenderer>().SetSharedMaterial(&im.vertexColours);
        }

    im.renderer->Render(scene, im.cell * kSuper, im.cell * kSuper);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!im.renderer->ReadLastFrame(rgba, w, h)) throw std::runtime_error("cannot read back the frame of " + glb.string());
    SheetImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
            // Alpha is forced to opaque, whatever the frame buffer held.
            img.At(x, y) = glm::vec4(px[0], px[1], px[2], 255.0f) / 255.0f;
        }
    // Removes the objects that use this model's meshes before the local `model` is destroyed.
    scene.Clear();
    return img.Downsample(kSuper);
}

} // namespace ContactSheet
