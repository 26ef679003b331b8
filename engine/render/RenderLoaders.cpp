/*
 * Connects the resource store to the render asset types. Each loader turns a file's bytes or text
 * into an object, and materials call back into the store for their textures. The name lookups find
 * assets by bare name: meshes through an index built once from the loaded models, materials and
 * sprites by listing their folder on each lookup.
 */
#include "engine/render/RenderLoaders.h"

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// Builds the name index of one catalogue on first use.
template <class T> class NameIndex {
public:
    template <class Fill> T* Find(std::string_view name, Fill&& fill)
    {
        if (!built_) {
            // A model that fails to load fails every lookup, never a half-built index.
            byName_.clear();
            fill(byName_);
            // Set only after fill returns, so when fill throws, the next lookup clears the map and
            // tries again.
            built_ = true;
        }
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second;
    }

private:
    bool built_ = false;
    std::unordered_map<std::string, T*> byName_;
};

// The first file under `folder` whose name (the last part of its path) is `name`, loaded.
template <class T>
T* FindByFileName(Resources& store, std::string_view folder, std::string_view extension, std::string_view name)
{
    for (const std::string& path : store.List(folder, extension)) {
        const auto slash = path.rfind('/');
        // For "Sprites/Ui/Heart" the last slash is at 10, so the part from 11, "Heart", is
        // compared; a path without a slash is compared whole. Only the matching file is loaded.
        if (std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1) == name) return store.Load<T>(path);
    }
    return nullptr;
}

// A run that draws nothing (headless) needs an image's size, not its pixels: it is decoded when first asked for.
std::unique_ptr<Texture> ReadTexture(Resources& store, const std::string& path, const std::string& ext)
{
    const RenderSystem* renderer = RenderSystem::Current();
    // With no current renderer the image is decoded at once, so the deferred path depends on a
    // renderer being created before the load.
    if (renderer && !renderer->HasGraphics()) return Texture::FromPngWhenNeeded(store.ReadBytes(path, ext), path + ext);
    return Texture::FromPng(store.ReadBytes(path, ext), path + ext);
}

} // namespace

std::size_t LoadAllMeshes(Resources& store, std::string_view folder, std::vector<Mesh*>& out)
{
    std::vector<Model*> models;
    store.LoadAll<Model>(folder, models);
    // The vector may already hold meshes, so only the growth is returned. The pointers are
    // borrowed: each Mesh belongs to its Model.
    const std::size_t before = out.size();
    for (const Model* model : models)
        for (const auto& mesh : model->Meshes()) out.push_back(mesh.get());
    return out.size() - before;
}

void RegisterRenderLoaders(Resources& store)
{
    store.RegisterLoader<Texture>(
        ".png", [](Resources& s, const std::string& path, const std::string& ext) { return ReadTexture(s, path, ext); });
    store.RegisterLoader<Sprite>(".png", [](Resources& s, const std::string& path, const std::string& ext) {
        auto texture = ReadTexture(s, path, ext);
        const std::string settings = path + ".sprite";
        // The settings file is optional; without it the sprite is made from the texture alone.
        if (!s.Exists(settings, ".yaml")) return Sprite::FromTexture(std::move(texture), path + ext);
        const std::string text = s.ReadText(settings, ".yaml");
        return Sprite::FromTexture(std::move(texture), path + ext, std::string_view(text), settings + ".yaml");
    });
    store.RegisterLoader<Material>(".mat", [](Resources& s, const std::string& path, const std::string& ext) {
        return Material::FromYaml(s.ReadText(path, ext), path + ext,
                                  [&s](const std::string& texture) -> const Texture* { return s.Load<Texture>(texture); });
    });
    store.RegisterLoader<Model>(".glb", [](Resources& s, const std::string& path, const std::string& ext) {
        return Model::FromGlb(s.ReadBytes(path, ext), path + ext);
    });

    Resources* self = &store;
    // Mesh names are inside the model files, so the first lookup has to load every model under
    // "Models". The index is shared by all copies of the lookup function, and models that appear
    // after it is built are not found through it.
    auto meshes = std::make_shared<NameIndex<Mesh>>();
    store.RegisterNameLookup<Mesh>(
        [self, meshes](std::string_view name) {
            return meshes->Find(name, [self](auto& out) {
                std::vector<Mesh*> all;
                LoadAllMeshes(*self, "Models", all);
                // emplace leaves an existing entry alone, so of two meshes with the same name the
                // first listed wins.
                for (Mesh* m : all) out.emplace(m->Name(), m);
            });
        },
        [](std::string_view name) { return "Models/" + std::string(name) + ".glb"; });
    store.RegisterNameLookup<Material>(
        [self](std::string_view name) { return FindByFileName<Material>(*self, "Materials", ".mat", name); });
    store.RegisterNameLookup<Sprite>(
        [self](std::string_view name) { return FindByFileName<Sprite>(*self, "Sprites", ".png", name); });
}

} // namespace Engine
