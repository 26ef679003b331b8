/*
 * Finds asset files under one root folder, turns them into objects through loaders registered by
 * type and extension, and keeps what it loaded. A request goes from LoadErased to LoadFile, which
 * caches the object by type and path; a type without a loader can come from a .asset file instead.
 * Readers get the store itself to resolve references, so one load may start others, and loading_
 * catches a cycle among them. keys_ remembers the path or name behind a pointer for AssetKey.
 * Open, Instance and Close manage the one store shared by the process.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/Prefab.h"
#include "engine/resources/TextAsset.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlError.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Returns a reference to the owning pointer, so Open can replace the store and Close can empty it.
// The static is created on the first call, whichever function makes it.
std::unique_ptr<Resources>& ProcessStore()
{
    static std::unique_ptr<Resources> store;
    return store;
}

// Accepts "asset" and ".asset" alike and gives ".asset" for both, because extensions are later
// compared as plain strings and appended straight to paths.
std::string NormaliseExtension(std::string_view extension)
{
    if (extension.empty()) throw std::invalid_argument("a resource extension must not be empty");
    std::string ext(extension);
    if (ext.front() != '.') ext.insert(ext.begin(), '.');
    return ext;
}

bool IsHidden(const fs::path& name)
{
    const std::string s = name.filename().string();
    return !s.empty() && s.front() == '.';
}

// "path.ext" for messages.
std::string FileName(const std::string& path, const std::string& ext) { return path + ext; }

} // namespace

Resources::Resources(fs::path root, const TypeRegistry& types) : root_(std::move(root)), types_(&types)
{
    std::error_code ec;
    if (!fs::is_directory(root_, ec))
        throw ResourceError(root_.string(), "the asset folder '" + root_.string() + "' does not exist");
    RegisterBuiltInLoaders();
}

Resources::Resources(fs::path root) : Resources(std::move(root), TypeRegistry::Instance()) {}

Resources::~Resources() = default;

Resources& Resources::Open(fs::path root)
{
    // The new store is built before the old one is replaced: if the folder is missing, the
    // constructor throws and the store opened earlier stays in use. On success the old store is
    // destroyed together with the objects in its cache, so pointers obtained from it end here.
    auto store = std::make_unique<Resources>(std::move(root));
    ProcessStore() = std::move(store);
    return *ProcessStore();
}

Resources& Resources::Instance()
{
    if (!ProcessStore()) throw ResourceError("", "no resource store is open (Resources::Open)");
    return *ProcessStore();
}

bool Resources::IsOpen() { return ProcessStore() != nullptr; }

void Resources::Close() { ProcessStore().reset(); }

fs::path Resources::DefaultRoot()
{
    // SDL allocates this string and leaves it to the caller to free. It is null when the platform
    // can't tell the program's folder, and the current directory is used then.
    if (char* base = SDL_GetBasePath()) {
        fs::path path = fs::path(base) / "assets";
        SDL_free(base);
        return path;
    }
    return fs::current_path() / "assets";
}

void Resources::RegisterBuiltInLoaders()
{
    RegisterLoader<DataAsset>(".asset", [](Resources& store, const std::string& path, const std::string& ext) {
        ReadOptions options;
        options.warnings = &store.warnings_;
        // The store is its own asset source: a reference met while reading can load another file
        // before this loader has returned.
        options.assets = &store;
        options.types = store.types_;
        return ReadDataAsset(store.ParseYaml(path, ext), options, path);
    });
    RegisterLoader<Prefab>(".prefab", [](Resources& store, const std::string& path, const std::string& ext) {
        ReadOptions options;
        options.warnings = &store.warnings_;
        options.assets = &store;
        options.types = store.types_;
        return Prefab::Parse(store.ParseYaml(path, ext), options, path);
    });
    // These extensions are tried in this order for a TextAsset. A .yaml file also has a YamlNode
    // loader below; as the cache key includes the type, one file can be held once as text and once
    // as a tree.
    for (const char* ext : {".yaml", ".txt", ".json"})
        RegisterLoader<TextAsset>(ext, [](Resources& store, const std::string& path, const std::string& e) {
            return std::make_unique<TextAsset>(path, store.ReadText(path, e));
        });
    RegisterLoader<YamlNode>(".yaml", [](Resources& store, const std::string& path, const std::string& ext) {
        return std::make_unique<YamlNode>(store.ParseYaml(path, ext));
    });
}

// Gives a path one spelling, which the cache relies on: "/Levels//./level1" and " Levels\level1 "
// both become "Levels/level1". Spaces are trimmed around each part but kept inside it. An empty
// path gives "", the asset folder itself. Normalising a result again changes nothing, so callers
// may pass either form.
std::string Resources::NormalisePath(std::string_view path)
{
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        // ".." is refused even where it would stay inside the folder, as in "a/../b", so no part
        // needs to be resolved against the ones before it.
        if (part == "..")
            throw ResourceError(std::string(path), "resource path '" + std::string(path) + "' leaves the asset folder");
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

fs::path Resources::FilePath(std::string_view path, std::string_view extension) const
{
    return root_ / fs::path(NormalisePath(path) + NormaliseExtension(extension));
}

bool Resources::Exists(std::string_view path, std::string_view extension) const
{
    // With an error_code the query doesn't throw, so a path that can't be examined counts as
    // absent.
    std::error_code ec;
    return fs::is_regular_file(FilePath(path, extension), ec);
}

std::vector<std::uint8_t> Resources::ReadBytes(std::string_view path, std::string_view extension) const
{
    const std::string name = FileName(NormalisePath(path), NormaliseExtension(extension));
    const fs::path file = FilePath(path, extension);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ResourceError(name, name + ": no such resource in " + root_.string());
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError(name, name + ": cannot be opened");
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file is a valid resource and gives an empty vector; the read, and the check after
    // it, apply when there are bytes to fetch.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    if (!in && size > 0) throw ResourceError(name, name + ": cannot be read");
    return bytes;
}

std::string Resources::ReadText(std::string_view path, std::string_view extension) const
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path, extension);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<ResourceEntry> Resources::ListFiles(std::string_view folder, bool recursive) const
{
    std::vector<ResourceEntry> entries;
    const std::string base = NormalisePath(folder);
    const fs::path dir = root_ / fs::path(base);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return entries;
    auto add = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file(ec) || IsHidden(entry.path())) return;
        const std::string ext = entry.path().extension().string();
        if (ext.empty()) return;
        // Relative to the asset root, not to the listed folder, so the path can be passed back to
        // the load functions. "Levels/level1.asset" loses the 6 characters of ".asset"; "a.b.yaml"
        // becomes "a.b", since just the last extension is cut.
        std::string relative = entry.path().lexically_relative(root_).generic_string();
        relative.resize(relative.size() - ext.size());
        entries.push_back(ResourceEntry{std::move(relative), ext});
    };
    if (recursive) {
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (IsHidden(it->path())) {
                // Skipping the entry alone would still descend into it; this keeps the contents of
                // a hidden folder out of the list too.
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            add(*it);
        }
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    }
    // Directory order is unspecified, so sorting makes the result repeatable. LoadAllErased also
    // depends on it: files that share a path and differ in extension must be neighbours for it to
    // drop the repeats.
    std::sort(entries.begin(), entries.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
        return a.path != b.path ? a.path < b.path : a.extension < b.extension;
    });
    return entries;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension, bool recursive) const
{
    const std::string ext = NormaliseExtension(extension);
    std::vector<std::string> paths;
    for (ResourceEntry& e : ListFiles(folder, recursive))
        if (e.extension == ext) paths.push_back(std::move(e.path));
    return paths;
}

YamlNode Resources::ParseYaml(std::string_view path, std::string_view extension) const
{
    const std::string norm = NormalisePath(path);
    const std::string ext = NormaliseExtension(extension);
    const std::string text = ReadText(norm, ext);
    // The asset build leaves each file's parsed tree beside it; it is used only for the very same text.
    YamlNode cached;
    // The cache is optional. If its file can't be opened, or Decode returns false, control falls
    // through to the parser below and the text just read is parsed.
    if (std::ifstream in{YamlCache::PathFor(FilePath(norm, ext)), std::ios::binary}) {
        const std::string cache((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (YamlCache::Decode(cache, text, FileName(norm, ext), cached)) return cached;
    }
    try {
        return YamlNode::Parse(text, FileName(norm, ext));
    } catch (const YamlError& e) {
        throw ResourceError(FileName(norm, ext), e.what());
    }
}

namespace {

// The value of a block map's top-level "type:" line when it can be read without a parser: a plain
// scalar, or a quoted one without escapes. False leaves the answer to the parser.
bool ScanTopLevelType(std::string_view text, std::string& type)
{
    bool seenContent = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Indented lines belong to a nested value or a continuation, so a "type:" inside another
        // map is not mistaken for the top-level one.
        if (line.empty() || line.front() == '#' || line.front() == ' ' || line.front() == '\t') continue;
        // A second document, or the end of the first, is the parser's to judge.
        if (line.substr(0, 3) == "---" || line.substr(0, 3) == "...") return false;
        // Directives, document markers, flow maps, anchors, tags and the like are the parser's.
        if (!seenContent && (line.front() == '%' || line.front() == '-' || line.front() == '{' || line.front() == '[' ||
                             line.front() == '&' || line.front() == '!' || line.front() == '?' || line.front() == '\xEF'))
            return false;
        // The list of special first characters applies to the first unindented line that isn't a
        // comment. After that, a line such as "- item" at the left edge may be a list under an
        // earlier key and is passed over.
        seenContent = true;
        if (line.substr(0, 5) != "type:") continue;
        std::string_view value = line.substr(5);
        // YAML needs a blank after the colon for a plain key, so "type:x" is no entry of that name
        // and goes to the parser.
        if (!value.empty() && value.front() != ' ' && value.front() != '\t') return false;
        const auto first = value.find_first_not_of(" \t");
        if (first == std::string_view::npos) return false;
        value = value.substr(first);
        // For `type: "Level" # main` this leaves `"Level"`, and the quotes come off below. A
        // quoted " #" is cut as well: `"a #b"` becomes `"a`, whose closing quote is gone, so the
        // quote check hands it to the parser.
        if (const auto comment = value.find(" #"); comment != std::string_view::npos) value = value.substr(0, comment);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        if (value.empty()) return false;
        const char open = value.front();
        if (open == '"' || open == '\'') {
            if (value.size() < 2 || value.back() != open) return false;
            value = value.substr(1, value.size() - 2);
            if (value.find_first_of("\"\'\\") != std::string_view::npos) return false;
        } else if (std::string_view("&*!|>[{@`%,").find(open) != std::string_view::npos ||
                   value.find(": ") != std::string_view::npos) {
            return false;
        }
        type.assign(value);
        return true;
    }
    return false;
}

} // namespace

std::string Resources::TopLevelType(std::string_view path, std::string_view extension) const
{
    const std::string norm = NormalisePath(path);
    const std::string ext = NormaliseExtension(extension);
    const std::string text = ReadText(norm, ext);
    std::string type;
    // The scan saves a full parse when the line is simple. Its false means "undecided", not "no
    // type": a map without the key is parsed too, and then gives an empty string.
    if (ScanTopLevelType(text, type)) return type;
    try {
        const YamlNode root = YamlNode::Parse(text, FileName(norm, ext));
        return root.IsMap() ? root.StringOr("type", "") : std::string();
    } catch (const YamlError& e) {
        throw ResourceError(FileName(norm, ext), e.what());
    }
}

void Resources::AddLoader(std::type_index type, std::string extension, ErasedLoader load)
{
    std::string ext = NormaliseExtension(extension);
    for (LoaderEntry& entry : loaders_)
        if (entry.type == type && entry.extension == ext) {
            // A second registration for the same type and extension replaces the first but keeps
            // its place, which matters because LoadErased takes the first loader whose file
            // exists.
            entry.load = std::move(load);
            return;
        }
    loaders_.push_back(LoaderEntry{type, std::move(ext), std::move(load)});
}

std::string Resources::DisplayName(std::type_index type) const { return types_->DisplayName(type); }

void* Resources::LoadFile(const LoaderEntry& loader, const std::string& path)
{
    // The extension is not in the key. For one type and path, the first file loaded answers later
    // requests, whatever extension it had.
    const auto key = std::make_pair(loader.type, path);
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second->object;
    const std::string name = FileName(path, loader.extension);
    // The key is in loading_ while its loader runs. If A refers to B and B back to A, the second
    // request for A finds nothing in the cache but its key here, and throws instead of recursing
    // without end.
    if (loading_.count(key)) throw ResourceError(name, name + ": refers to itself (a reference cycle)");
    loading_.insert(key);
    std::unique_ptr<Holder> holder;
    try {
        // Each handler removes the key before throwing; otherwise a later retry would be reported
        // as a cycle. A ResourceError passes unchanged, so a fault in a referenced file still
        // names that file. It must be caught before std::exception, its base, which would add this
        // file's name in front.
        holder = loader.load(*this, path, loader.extension);
    } catch (const ResourceError&) {
        loading_.erase(key);
        throw;
    } catch (const YamlError& e) {
        loading_.erase(key);
        throw ResourceError(name, e.what());
    } catch (const std::exception& e) {
        loading_.erase(key);
        throw ResourceError(name, name + ": " + e.what());
    }
    loading_.erase(key);
    if (!holder || !holder->object) throw ResourceError(name, name + ": the loader made nothing");
    // The raw pointer is taken before the holder moves into the cache. Moving the unique_ptr
    // leaves the object where it is, so the pointer stays good for as long as the cache entry
    // does.
    void* object = holder->object;
    cache_.emplace(key, std::move(holder));
    keys_.emplace(object, path);
    return object;
}

void* Resources::LoadErased(std::type_index type, std::string_view path, void* (*fromDataAsset)(DataAsset*), bool mustExist)
{
    const std::string norm = NormalisePath(path);
    std::string tried;
    for (const LoaderEntry& loader : loaders_) {
        if (loader.type != type) continue;
        // Looked up before the disk, so an object already loaded is returned without a file check,
        // even if its file has since gone.
        if (const auto it = cache_.find(std::make_pair(type, norm)); it != cache_.end()) return it->second->object;
        if (Exists(norm, loader.extension)) return LoadFile(loader, norm);
        tried += (tried.empty() ? "" : ", ") + FileName(norm, loader.extension);
    }
    // A non-empty list means the type has loaders but none found a file, as opposed to having no
    // loader at all. For a TextAsset "Notes/a" it reads "Notes/a.yaml, Notes/a.txt, Notes/a.json".
    // mustExist = false turns just a missing file into nullptr; a malformed one still throws.
    if (!tried.empty()) {
        if (!mustExist) return nullptr;
        throw ResourceError(norm, "no " + DisplayName(type) + " at '" + norm + "' (" + tried + " not found in " +
                                      root_.string() + ")");
    }
    if (fromDataAsset) {
        if (!Exists(norm, ".asset")) {
            if (!mustExist) return nullptr;
            throw ResourceError(norm, "no " + DisplayName(type) + " at '" + norm + "' (" + norm + ".asset not found in " +
                                          root_.string() + ")");
        }
        DataAsset* asset = LoadAsset(norm);
        // Null means the file holds another kind of data asset, which is an error here even with
        // mustExist = false.
        void* typed = fromDataAsset(asset);
        if (!typed)
            throw ResourceError(norm + ".asset", norm + ".asset is a " + DisplayName(std::type_index(typeid(*asset))) +
                                                     ", not a " + DisplayName(type));
        // The typed pointer may differ in address from the DataAsset pointer that LoadFile
        // recorded, so it gets its own entry. If they are equal, emplace keeps the existing one.
        keys_.emplace(typed, norm);
        return typed;
    }
    throw ResourceError(norm, "no loader is registered for " + DisplayName(type) + " (loading '" + norm + "')");
}

DataAsset* Resources::LoadAsset(std::string_view path)
{
    return static_cast<DataAsset*>(LoadErased(std::type_index(typeid(DataAsset)), path, nullptr, true));
}

void Resources::LoadAllErased(std::type_index type, std::string_view folder, bool recursive,
                              void* (*fromDataAsset)(DataAsset*), std::vector<void*>& out)
{
    std::vector<std::string> extensions;
    for (const LoaderEntry& loader : loaders_)
        if (loader.type == type) extensions.push_back(loader.extension);
    // The .asset route is taken just for a type with no loader of its own, in the same order of
    // preference as LoadErased.
    const bool viaDataAssets = extensions.empty() && fromDataAsset;
    if (viaDataAssets) extensions.push_back(".asset");
    if (extensions.empty()) throw ResourceError(std::string(folder), "no loader is registered for " + DisplayName(type));

    std::vector<std::string> paths;
    for (ResourceEntry& e : ListFiles(folder, recursive))
        if (std::find(extensions.begin(), extensions.end(), e.extension) != extensions.end() &&
            (paths.empty() || paths.back() != e.path))
            paths.push_back(std::move(e.path));
    for (const std::string& path : paths) {
        if (viaDataAssets) {
            // Unlike in LoadErased, an asset of another type is passed over, since a folder may
            // mix types. It has been loaded by then, so a malformed .asset file of an unrelated
            // type still stops the call.
            if (void* typed = fromDataAsset(LoadAsset(path))) {
                keys_.emplace(typed, path);
                out.push_back(typed);
            }
        } else {
            out.push_back(LoadErased(type, path, fromDataAsset, true));
        }
    }
}

void* Resources::ResolveAsset(const AssetRefOps& field, std::string_view key)
{
    const std::type_index type(field.type());
    // A key without a slash may be a bare name, which the lookup registered for the type tries
    // first. A key with a slash is treated as a path at once.
    if (key.find('/') == std::string_view::npos)
        if (const auto it = nameLookups_.find(type); it != nameLookups_.end()) {
            if (void* found = it->second.find(key)) {
                // Records the name, not a path, so AssetKey gives back the form that was used in
                // the reference, unless the object already had a key.
                keys_.emplace(found, std::string(key));
                return found;
            }
            const bool hasLoader =
                std::any_of(loaders_.begin(), loaders_.end(), [&](const LoaderEntry& l) { return l.type == type; });
            // With no loader and no .asset route, LoadErased could just report a missing loader,
            // so the error is raised here with the file the name should come from. Otherwise the
            // bare name goes on as a path directly under the asset folder.
            if (it->second.expectedFile && !hasLoader && !field.fromDataAsset) {
                const std::string file = it->second.expectedFile(key);
                const auto dot = file.rfind('.');
                const bool exists = dot != std::string::npos && Exists(file.substr(0, dot), file.substr(dot));
                throw ResourceError(file, DisplayName(type) + " '" + std::string(key) + "' not found: " +
                                              (exists ? file + " in " + root_.string() + " holds none of that name"
                                                      : file + " not found in " + root_.string()));
            }
        }
    return LoadErased(type, key, field.fromDataAsset, true);
}

// The first key recorded for a pointer wins, because emplace doesn't overwrite. An object the
// store never handed out, or null, gives an empty string.
std::string Resources::AssetKey(const std::type_info&, const void* asset) const
{
    const auto it = keys_.find(asset);
    return it == keys_.end() ? std::string() : it->second;
}

} // namespace Engine
