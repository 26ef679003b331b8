#pragma once
#include "engine/resources/ResourceError.h"
#include "engine/serialize/AssetResolver.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/YamlNode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class TypeRegistry;

/// One file of the store: its path without extension and its extension (".prefab").
struct ResourceEntry {
    std::string path;
    std::string extension;
    bool operator==(const ResourceEntry&) const = default;
};

/// The read-only store over the asset folder. Every file the engine and the game read goes
/// through it (a phone build reads its package instead of a folder).
///
/// Paths are relative to the root, '/'-separated and without extension ("Settings/settings");
/// names may contain dots ("Settings/settings.analytics"). Listings are sorted by path (byte
/// order), which is what "the order the resource store lists them" means everywhere.
/// Paths that leave the root ("..") are refused.
///
/// Typed loading: a loader per (type, extension) turns a file into an object the store owns
/// and caches, so `Load<T>(path)` returns the same pointer every time. Built in: `DataAsset`
/// (.asset, any registered subclass through `Load<Subclass>`), `Prefab` (.prefab), `TextAsset`
/// (.yaml, .txt, .json) and `YamlNode` (.yaml, the parsed tree). Other modules register theirs
/// at start-up (`store.RegisterLoader<Texture>(".png", ...)`).
///
/// Every failure throws ResourceError naming the resource; YAML faults add line and column.
class Resources final : public AssetResolver {
public:
    /// Makes the object for the file at `path` + `extension`; may throw anything, the store
    /// adds the resource's name to the message.
    template <class T> using Loader =
        std::function<std::unique_ptr<T>(Resources& store, const std::string& path, const std::string& extension)>;

    /// A store over `root` (which must be a folder); data assets and templates create their
    /// classes through `types`.
    explicit Resources(std::filesystem::path root, const TypeRegistry& types);
    explicit Resources(std::filesystem::path root);
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// Opens the process-wide store over `root`, replacing any earlier one.
    static Resources& Open(std::filesystem::path root);
    /// The process-wide store; throws ResourceError when none is open.
    static Resources& Instance();
    static bool IsOpen();
    static void Close();
    /// "assets" next to the executable.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }
    const TypeRegistry& Types() const { return *types_; }

    // Files.
    bool Exists(std::string_view path, std::string_view extension) const;
    std::string ReadText(std::string_view path, std::string_view extension = ".yaml") const;
    std::vector<std::uint8_t> ReadBytes(std::string_view path, std::string_view extension) const;
    /// The file's place on disk, for desktop tools and libraries that only open files by name.
    std::filesystem::path FilePath(std::string_view path, std::string_view extension) const;
    /// Paths (without extension) of the files with `extension` under `folder` ("" is the root),
    /// sorted; a missing folder lists nothing. Hidden files (".name") are skipped.
    std::vector<std::string> List(std::string_view folder, std::string_view extension, bool recursive = true) const;
    /// Every file under `folder`, sorted by path, then extension.
    std::vector<ResourceEntry> ListFiles(std::string_view folder, bool recursive = true) const;
    /// Parses a YAML resource (not cached); messages name "path.extension".
    YamlNode ParseYaml(std::string_view path, std::string_view extension = ".yaml") const;
    /// The plain scalar of a YAML resource's top-level "type" key ("" when it has none, or is no map):
    /// the key's own line of a block-style file is read without parsing the rest; anything else is parsed.
    std::string TopLevelType(std::string_view path, std::string_view extension = ".asset") const;

    // Typed, cached loading.
    /// Registers (or replaces) the loader of T for files with `extension`. A type may have
    /// several extensions (tried in registration order); an extension may serve several types.
    template <class T> void RegisterLoader(std::string extension, Loader<T> loader)
    {
        AddLoader(std::type_index(typeid(T)), std::move(extension),
                  [loader = std::move(loader)](Resources& store, const std::string& path, const std::string& ext) {
                      auto holder = std::make_unique<TypedHolder<T>>();
                      holder->value = loader(store, path, ext);
                      holder->object = holder->value.get();
                      return std::unique_ptr<Holder>(std::move(holder));
                  });
    }
    /// Lets asset references name a T by a bare name (no '/'), e.g. a mesh inside a model
    /// file; the lookup returns nullptr for names it does not know (then the path is tried).
    /// `expectedFile` ("Models/{name}.glb" for a mesh) names the file a missing name should be in,
    /// so the error names it rather than the type's lack of a loader.
    template <class T> void RegisterNameLookup(std::function<T*(std::string_view name)> lookup,
                                               std::function<std::string(std::string_view name)> expectedFile = {})
    {
        nameLookups_[std::type_index(typeid(T))] = NameLookup{
            [lookup = std::move(lookup)](std::string_view name) -> void* { return lookup(name); }, std::move(expectedFile)};
    }
    /// The T at `path`, loaded once and owned by the store.
    template <class T> T* Load(std::string_view path)
    {
        return static_cast<T*>(
            LoadErased(std::type_index(typeid(T)), path, FieldDetail::kAssetRefOps<T>.fromDataAsset, true));
    }
    /// Like Load, but nullptr when no file of T is at `path` (a malformed one still throws).
    template <class T> T* TryLoad(std::string_view path)
    {
        return static_cast<T*>(
            LoadErased(std::type_index(typeid(T)), path, FieldDetail::kAssetRefOps<T>.fromDataAsset, false));
    }
    /// Appends every T under `folder` to `out` in listing order and returns how many; for data
    /// asset classes, the .asset files of other classes are skipped.
    template <class T> std::size_t LoadAll(std::string_view folder, std::vector<T*>& out, bool recursive = true)
    {
        std::vector<void*> loaded;
        LoadAllErased(std::type_index(typeid(T)), folder, recursive, FieldDetail::kAssetRefOps<T>.fromDataAsset, loaded);
        for (void* p : loaded) out.push_back(static_cast<T*>(p));
        return loaded.size();
    }
    /// The data asset at `path` (.asset), of whatever registered class it names.
    DataAsset* LoadAsset(std::string_view path);

    /// Warnings of every load so far (unknown keys), "file:line:column: ...".
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // AssetResolver: references in data assets and templates.
    void* ResolveAsset(const AssetRefOps& field, std::string_view key) override;
    std::string AssetKey(const std::type_info& type, const void* asset) const override;

    /// "Levels/level1" from " /Levels//level1/"; throws ResourceError for ".." and empty parts.
    static std::string NormalisePath(std::string_view path);

private:
    struct Holder {
        virtual ~Holder() = default;
        void* object = nullptr;
    };
    template <class T> struct TypedHolder final : Holder {
        std::unique_ptr<T> value;
    };
    using ErasedLoader = std::function<std::unique_ptr<Holder>(Resources&, const std::string&, const std::string&)>;
    struct LoaderEntry {
        std::type_index type;
        std::string extension;
        ErasedLoader load;
    };

    void RegisterBuiltInLoaders();
    void AddLoader(std::type_index type, std::string extension, ErasedLoader load);
    void* LoadErased(std::type_index type, std::string_view path, void* (*fromDataAsset)(DataAsset*), bool mustExist);
    void LoadAllErased(std::type_index type, std::string_view folder, bool recursive, void* (*fromDataAsset)(DataAsset*),
                       std::vector<void*>& out);
    void* LoadFile(const LoaderEntry& loader, const std::string& path);
    std::string DisplayName(std::type_index type) const;

    std::filesystem::path root_;
    const TypeRegistry* types_;
    std::vector<LoaderEntry> loaders_;
    struct NameLookup {
        std::function<void*(std::string_view)> find;
        std::function<std::string(std::string_view)> expectedFile;
    };
    std::unordered_map<std::type_index, NameLookup> nameLookups_;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Holder>> cache_;
    std::set<std::pair<std::type_index, std::string>> loading_;
    std::unordered_map<const void*, std::string> keys_;
    std::vector<std::string> warnings_;
};

} // namespace Engine
