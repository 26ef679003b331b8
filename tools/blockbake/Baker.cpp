/*
 * Turns hand-written block and level sources into the data assets that the game loads. For a
 * block, Bake parses the text, Build creates a temporary scene from templates and changes, and
 * Capture reads each template instance back into a record. BakeAll does this for a whole source
 * folder, keeps the blocks in memory so that levels can point at them, and finally deletes baked
 * files that no source asked for. OpenStore has to run first, since templates need the registered
 * types and loaders. Problems are thrown as exceptions, and Refuse prefixes its messages with the
 * source file in hand.
 */
#include "tools/blockbake/Baker.h"

#include "engine/serialize/YamlError.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/meshphysics/MeshColliderMeshes.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/LayerSettings.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/DataAssetYaml.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/ui/UiModule.h"
#include "game/generation/BlockData.h"
#include "game/generation/BlockInfo.h"
#include "game/generation/Cycler.h"
#include "game/generation/GenerationElement.h"
#include "game/generation/GenerationRegistration.h"
#include "game/generation/LevelData.h"
#include "game/generation/Road.h"
#include "game/audio/AudioSetup.h"
#include "game/camera/CameraRegistration.h"
#include "game/interface/InterfaceRegistration.h"
#include "game/presentation/PresentationRegistration.h"
#include "game/progression/ProgressionRegistration.h"
#include "game/racers/RacerRegistration.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace BlockBake {

namespace fs = std::filesystem;
using Vellox::Application::Generation::BlockData;
using Vellox::Application::Generation::BlockInfo;
using Vellox::Application::Generation::GenerationElement;
using Vellox::Application::Generation::LevelData;
using Vellox::Application::Entities::Cycler;

namespace {

// These serve both as the start of an asset's path in the store and as the folder below the assets
// root, so written files and references agree.
constexpr const char* blocksFolder = "GenerationData/Blocks";
constexpr const char* levelsFolder = "GenerationData/Levels";

// Names baked blocks by their path (they are not loaded from the store); everything else through the store.
class WriteResolver final : public Engine::AssetResolver {
public:
    explicit WriteResolver(Engine::Resources& store) : store_(&store) {}
    void* ResolveAsset(const Engine::AssetRefOps& field, std::string_view key) override
    {
        return store_->ResolveAsset(field, key);
    }
    std::string AssetKey(const std::type_info& type, const void* asset) const override
    {
        // A level's references to blocks come through here. Bake has set the path by then, so a
        // block called Ramp is written as "GenerationData/Blocks/Ramp".
        if (type == typeid(BlockData)) return static_cast<const BlockData*>(asset)->Path();
        return store_->AssetKey(type, asset);
    }

private:
    Engine::Resources* store_;
};

glm::vec3 Vec3(const Engine::YamlNode& node)
{
    if (!node.IsSequence() || node.Size() != 3) node.Fail("expected [x, y, z]");
    return {node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()};
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps line endings as they are, which the comparison in WriteIfChanged depends
    // on.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves a file with the same content untouched, so its modification time changes only when the
// baked result does.
void WriteIfChanged(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    if (fs::exists(path) && ReadFile(path) == text) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out a failed write that the stream's destructor would swallow.
    if (!out.flush()) throw BakeError("cannot write " + path.string());
}

// The retiming a block asks of one cycler.
struct CyclerOverride {
    std::vector<Vellox::Application::Entities::CyclerPoint> points;
    float startDelay = 0.0f;
    float delayBetweenCycles = 0.0f;
    // These names are the keys a source may use under a cycler; ApplyTemplateChanges reads with
    // unknown keys set to be errors.
    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("points", points);
        v.Field("startDelay", startDelay);
        v.Field("delayBetweenCycles", delayBetweenCycles);
    }
};

// Visits the object's own cyclers first and then those of its children, depth first. The visitor
// is called many times, so it is used as a plain reference and not forwarded.
template <class F> void ForEachCycler(Engine::SceneObject& object, F&& visit)
{
    for (const auto& component : object.Components())
        if (auto* cycler = dynamic_cast<Cycler*>(component.get())) visit(*cycler);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachCycler(object.Child(i), visit);
}

} // namespace

// Fills the process-wide type registry before opening the store, and adds the loaders before
// anything is loaded. Layer names come last because they are loaded from the store; the 'layer'
// key in block sources is looked up among them.
Engine::Resources& OpenStore(const fs::path& assets)
{
    auto& types = Engine::TypeRegistry::Instance();
    Engine::RegisterPhysicsTypes(types);
    Engine::InstallMeshColliderMeshes();
    Engine::RegisterRenderTypes(types);
    Engine::RegisterUiTypes(types);
    Engine::RegisterParticleTypes(types);
    Engine::RegisterSkeletonTypes(types);
    Engine::RegisterAudioTypes(types);
    // Every game type, so that any template under "Prefabs/" loads.
    Vellox::RegisterPresentationTypes(types);
    Vellox::Application::RegisterInterfaceTypes(types);
    Vellox::Application::RegisterCameraTypes(types);
    Vellox::Application::RegisterProgressionTypes(types);
    Vellox::Application::RegisterRacerTypes(types);
    Vellox::Application::RegisterGenerationTypes(types);
    Vellox::Audio::RegisterAudioTypes(types);
    Engine::Resources& store = Engine::Resources::Open(assets);
    Engine::RegisterRenderLoaders(store);
    Engine::RegisterUiLoaders(store);
    Engine::RegisterSkeletonLoader(store);
    Engine::RegisterAudioLoaders(store);
    Engine::LoadLayerNames(store);
    return store;
}

struct Baker::Impl {
    Engine::Resources* store;
    // Holds a pointer to the same store, which must therefore outlive the baker.
    WriteResolver resolver;
    // The source that Refuse names in its messages. Bake sets it for a block and BakeAll for the
    // levels, and it must be set before anything can be refused.
    std::string file;
    // Every baked block of this run, by name, kept for the levels.
    std::map<std::string, std::unique_ptr<BlockData>> blocks;

    explicit Impl(Engine::Resources& s) : store(&s), resolver(s) {}

    // Gives messages such as "Blocks/Ramp.yaml: Row/Wall#2: unknown layer 'X'"; an empty path
    // drops the middle part. It does not return, so callers go on without an else.
    [[noreturn]] void Refuse(const std::string& path, const std::string& what) const
    {
        throw BakeError(file + ": " + (path.empty() ? std::string() : path + ": ") + what);
    }

    struct Instance {
        // Not owned: it points into the scene under the root in Bake and is valid only until that
        // call ends.
        Engine::SceneObject* object;
        // Serves error messages only and is not written to the block.
        std::string path;
    };

    // Sets only the parts that the source gives, so a template keeps its own rotation, for
    // example, when just a position is written.
    void ApplyTransform(Engine::SceneObject& object, const Engine::YamlNode& node) const
    {
        Engine::Transform& t = object.GetTransform();
        if (const auto* p = node.Find("position")) t.SetLocalPosition(Vec3(*p));
        if (const auto* r = node.Find("rotation")) t.SetLocalEulerAngles(Vec3(*r));
        if (const auto* s = node.Find("scale")) t.SetLocalScale(Vec3(*s));
    }

    // Works on the clone of one template, before Capture reads it, so the changes end up in the
    // record. The mesh filter must sit on the root itself, whereas the renderer may be on a child.
    void ApplyTemplateChanges(Engine::SceneObject& root, const Engine::YamlNode& node, const std::string& path)
    {
        if (const auto* layer = node.Find("layer")) {
            const int number = Engine::Layers::NameToLayer(layer->AsString());
            if (number < 0) Refuse(path, "unknown layer '" + layer->AsString() + "'");
            root.SetLayer(number);
        }
        if (const auto* mesh = node.Find("mesh")) {
            auto* filter = root.GetComponent<Engine::MeshFilter>();
            if (!filter) Refuse(path, "the template has no mesh filter on its root for 'mesh'");
            filter->SetSharedMesh(Resolve<Engine::Mesh>(mesh->AsString(), path, "mesh"));
        }
        if (const auto* materials = node.Find("materials")) {
            auto* renderer = root.GetComponentInChildren<Engine::MeshRenderer>(true);
            if (!renderer) Refuse(path, "the template has no mesh renderer for 'materials'");
            if (!materials->IsSequence()) materials->Fail("expected a list of materials");
            // Gathered in full first: one missing material refuses the block before the renderer
            // is changed. The list replaces the template's materials as a whole.
            std::vector<Engine::Material*> list;
            for (std::size_t i = 0; i < materials->Size(); ++i)
                list.push_back(Resolve<Engine::Material>((*materials)[i].AsString(), path, "material"));
            renderer->SetSharedMaterials(list);
        }
        if (const auto* shadows = node.Find("shadowCastingMode")) {
            auto* renderer = root.GetComponentInChildren<Engine::MeshRenderer>(true);
            if (!renderer) Refuse(path, "the template has no mesh renderer for 'shadowCastingMode'");
            const int mode = shadows->AsInt();
            // Checked before the cast, so that no number outside the accepted range becomes an
            // enum value.
            if (mode < 0 || mode > 3) Refuse(path, "shadowCastingMode must be 0 to 3");
            renderer->SetShadowCasting(static_cast<Engine::ShadowCastingMode>(mode));
        }
        if (const auto* cyclers = node.Find("cyclers")) {
            if (!cyclers->IsMap()) cyclers->Fail("expected cycler changes by object name");
            for (std::size_t i = 0; i < cyclers->Size(); ++i) {
                const std::string& name = cyclers->KeyAt(i);
                const Engine::YamlNode& change = (*cyclers)[i];
                // One name may match several cyclers, and each of them gets the change. None at
                // all is refused, or a misspelt name would pass without any effect.
                int matched = 0;
                ForEachCycler(root, [&](Cycler& cycler) {
                    // "Fan" also finds an object called "Fan(Clone)". Capture strips the same
                    // suffix, so sources and baked records use the same plain name.
                    if (cycler.Object().Name() != name && cycler.Object().Name() != name + "(Clone)") return;
                    ++matched;
                    // Seeded with the cycler's present values, because all three are written back
                    // below; a field that the reader leaves alone thus keeps the template's value.
                    CyclerOverride values{cycler.points, cycler.startDelay, cycler.delayBetweenCycles};
                    Engine::ReadOptions options;
                    options.unknownKeys = Engine::UnknownKeys::Error;
                    Engine::YamlReader(options).Read(change, values);
                    cycler.points = values.points;
                    cycler.startDelay = values.startDelay;
                    cycler.delayBetweenCycles = values.delayBetweenCycles;
                });
                if (matched == 0) Refuse(path, "no cycler on an object named '" + name + "'");
            }
        }
    }

    // The cast is right only because the same T selects the field operations passed to the store.
    // Errors from the store are thrown again with the object's path, which the store does not
    // know.
    template <class T> T* Resolve(const std::string& key, const std::string& path, const char* what)
    {
        try {
            return static_cast<T*>(store->ResolveAsset(Engine::FieldDetail::kAssetRefOps<T>, key));
        } catch (const std::exception& e) {
            Refuse(path, std::string("missing ") + what + " '" + key + "' (" + e.what() + ")");
        }
    }

    // Adds the listed objects below parent and calls itself for their children. Template instances
    // are appended parent first and in source order, and that becomes the order of the block's
    // elements.
    void Build(Engine::SceneObject& parent, const Engine::YamlNode& list, const std::string& parentPath,
               std::vector<Instance>& instances)
    {
        if (!list.IsSequence()) list.Fail("expected a list of objects");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Engine::YamlNode& node = list[i];
            if (!node.IsMap()) node.Fail("expected an object");
            const Engine::YamlNode* templ = node.Find("template");
            std::string name = node.StringOr("name", "");
            // Without a name, a template at "Obstacles/Saw" is called "Saw" and an object without
            // a template "Group".
            if (name.empty()) name = templ ? fs::path(templ->AsString()).filename().string() : "Group";
            const std::string base = parentPath.empty() ? name : parentPath + "/" + name;

            int count = 1;
            glm::vec3 step(0.0f);
            if (const auto* repeat = node.Find("repeat")) {
                count = repeat->Get("count").AsInt();
                // The lower bound keeps a repeat from dropping its object silently, and the upper
                // one keeps a typing slip from filling the scene.
                if (count < 1 || count > 1000) repeat->Fail("count must be 1 to 1000");
                if (const auto* s = repeat->Find("step")) step = Vec3(*s);
            }
            for (int k = 0; k < count; ++k) {
                // With a count of 3, "Wall" becomes "Wall#1" to "Wall#3"; a single object keeps
                // its plain path.
                const std::string path = count > 1 ? base + "#" + std::to_string(k + 1) : base;
                Engine::SceneObject* object = nullptr;
                if (templ) {
                    const Engine::Prefab* prefab = nullptr;
                    const std::string prefabPath = "Prefabs/" + templ->AsString();
                    // Asked separately so that a template that is absent and one that fails to
                    // load give different messages.
                    if (!store->Exists(prefabPath, ".prefab")) Refuse(path, "no template '" + prefabPath + "'");
                    try {
                        prefab = store->Load<Engine::Prefab>(prefabPath);
                    } catch (const std::exception& e) {
                        Refuse(path, std::string("template '") + prefabPath + "' does not load: " + e.what());
                    }
                    std::unique_ptr<Engine::SceneObject> clone = Engine::CloneDetached(*prefab);
                    // The object takes the name of the prefab's root and not the source's 'name',
                    // which for a template only shows in error paths. A change under 'cyclers' for
                    // the root must therefore use the prefab's name.
                    clone->SetName(prefab->Root().Name());
                    // Ownership passes to the parent here, and the plain pointer is kept for the
                    // steps below.
                    object = &parent.AddChild(std::move(clone), false);
                    ApplyTransform(*object, node);
                    ApplyTemplateChanges(*object, node, path);
                    // Only template instances are recorded. A group gets no element of its own; it
                    // is there to hold and place its children.
                    instances.push_back({object, path});
                } else {
                    object = &parent.CreateChild(name);
                    ApplyTransform(*object, node);
                    // These keys change parts that come with a template, so on a group they are
                    // refused instead of being ignored.
                    for (const char* key : {"mesh", "materials", "cyclers", "layer", "shadowCastingMode"})
                        if (node.Has(key)) Refuse(path, std::string("'") + key + "' needs a template");
                }
                // Has to follow ApplyTransform, which would overwrite the shift. With x at 2 and a
                // step of 3, three copies stand at 2, 5 and 8. The step is added to the local
                // position, so the object's own rotation and scale do not bend it.
                object->GetTransform().SetLocalPosition(object->GetTransform().LocalPosition() +
                                                        step * static_cast<float>(k));
                // Runs for each copy, so repeats nest: 3 rows with 4 walls each give 12 walls.
                if (const auto* children = node.Find("children")) Build(*object, *children, path, instances);
            }
        }
    }

    // Reads one finished instance back into the form the game loads. Bake calls it only after
    // Build has returned, so transforms and template changes are already in place.
    BlockData::GenerationElementData Capture(const Instance& instance) const
    {
        Engine::SceneObject& object = *instance.object;
        auto* element = object.GetComponent<GenerationElement>();
        if (!element) Refuse(instance.path, "the template's root is not a generation element");
        const Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        // Takes the class of the actual object, so a class derived from GenerationElement is
        // recorded under its own name.
        const std::type_index type(typeid(*element));
        const std::string_view typeName = types.NameOf(type);
        // An empty name means that the class is not in the registry, so it could not be written by
        // name.
        if (typeName.empty()) Refuse(instance.path, "unknown class " + types.DisplayName(type));

        BlockData::GenerationElementData record;
        record.transformInfo = BlockData::TransformInfo(object);
        record.boxColliderInfo = BlockData::BoxColliderInfo(object);
        record.sphereColliderInfo = BlockData::SphereColliderInfo(object);
        record.meshColliderInfo = BlockData::MeshColliderInfo(object);
        record.shadowsInfo = BlockData::ShadowsInfo(object);
        if (const auto* filter = object.GetComponent<Engine::MeshFilter>()) record.mesh = filter->SharedMesh();
        // The same lookup as in ApplyTemplateChanges, so the materials recorded are those of the
        // renderer that was changed.
        if (const auto* renderer = object.GetComponentInChildren<Engine::MeshRenderer>(true)) {
            const auto materials = renderer->SharedMaterials();
            record.materials.assign(materials.begin(), materials.end());
        }
        for (Engine::Material* material : record.materials)
            if (!material) Refuse(instance.path, "a material of its mesh renderer is missing");
        // A plain GenerationElement is stored as an empty string; only other classes are written
        // by name.
        record.objectTypeString = type == std::type_index(typeid(GenerationElement)) ? std::string() : std::string(typeName);
        ForEachCycler(object, [&](Cycler& cycler) {
            BlockData::CyclerData data(cycler);
            std::string name = data.name;
            // Erases the seven characters of "(Clone)" until none are left, so "Fan(Clone)(Clone)"
            // becomes "Fan".
            for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
            data.name = name;
            if (data.cyclerTypeString.empty()) Refuse(instance.path + "/" + name, "a cycler of an unknown class");
            if (data.points.empty()) Refuse(instance.path + "/" + name, "a cycler without points");
            record.cyclersData.push_back(std::move(data));
        });
        return record;
    }

    // The farthest end along z of the block's road pieces.
    float RoadLength(const std::vector<Instance>& instances) const
    {
        // Starting at 0 means that a block without road pieces, or with all of them behind the
        // origin, has length 0.
        float length = 0.0f;
        for (const Instance& instance : instances) {
            if (!instance.object->GetComponent<Vellox::Application::Entities::Road>()) continue;
            const auto* filter = instance.object->GetComponent<Engine::MeshFilter>();
            if (!filter || !filter->SharedMesh()) continue;
            const Engine::Transform& t = instance.object->GetTransform();
            const glm::vec3& lo = filter->SharedMesh()->BoundsMin();
            const glm::vec3& hi = filter->SharedMesh()->BoundsMax();
            // Both ends are tried because a turned piece swaps them: a mesh from 0 to 10 placed at
            // z 30 and turned half round about y reaches 30 with its low end and 20 with its high
            // end. The points lie on the piece's own z axis, so its width plays no part.
            for (float z : {lo.z, hi.z}) length = std::max(length, t.TransformPoint(glm::vec3(0.0f, 0.0f, z)).z);
        }
        // Lengths come out of float sums; keep what an author would have typed.
        return std::round(length * 1000.0f) / 1000.0f;
    }

    std::unique_ptr<BlockData> Bake(const std::string& text, const std::string& sourceFile, const std::string& name)
    {
        // Set before parsing, so that whatever is refused from here on names this source.
        file = sourceFile;
        const Engine::YamlNode doc = Engine::YamlNode::Parse(text, sourceFile);
        if (!doc.IsMap()) doc.Fail("expected a block: info and children");
        // A misspelt top-level key would otherwise drop the whole of its section without a word.
        for (std::size_t i = 0; i < doc.Size(); ++i)
            if (doc.KeyAt(i) != "info" && doc.KeyAt(i) != "children")
                Refuse("", "unknown key '" + doc.KeyAt(i) + "' at line " + std::to_string(doc.KeyLine(i)));

        // This scene exists only during the call; the records captured from it are what the block
        // keeps.
        Engine::SceneObject root(name);
        auto& info = root.AddComponent<BlockInfo>();
        if (const auto* node = doc.Find("info")) {
            Engine::ReadOptions options;
            options.unknownKeys = Engine::UnknownKeys::Error;
            // Reads straight into the component, whose values are used for the settings below.
            // Without an info section they stay as BlockInfo sets them.
            Engine::YamlReader(options).ReadRecord(*node, Engine::RecordAccess{&info, [](void* r, Engine::FieldVisitor& v) {
                                                                                   static_cast<BlockInfo*>(r)->Fields(v);
                                                                               }});
        }
        std::vector<Instance> instances;
        if (const auto* children = doc.Find("children")) Build(root, *children, "", instances);

        auto block = std::make_unique<BlockData>();
        // With automatic length the road pieces decide, and a length typed in the source is
        // ignored.
        block->settings.length = info.calculateLengthAutomatically ? RoadLength(instances) : info.length;
        block->settings.height = info.height;
        for (const Instance& instance : instances) block->Elements().push_back(Capture(instance));
        // What the game would refuse to load is refused here, before it is written.
        try {
            block->OnLoaded();
        } catch (const Engine::YamlError& e) {
            Refuse("", "the baked block would be refused: " + e.Detail());
        }
        // Carries no extension. Levels refer to the block by this path, and BakeAll adds ".asset"
        // to it for the file name.
        block->SetPath(std::string(blocksFolder) + "/" + name);
        return block;
    }

    std::string Write(Engine::DataAsset& asset) const
    {
        Engine::WriteOptions options;
        options.assets = &resolver;
        return Engine::WriteDataAsset(asset, options);
    }
};

Baker::Baker(Engine::Resources& store) : impl_(std::make_unique<Impl>(store)) {}
Baker::~Baker() = default;

// Returns the asset's text without writing a file. The block is dropped afterwards, so a level
// cannot refer to one baked this way.
std::string Baker::BakeBlock(const std::string& text, const std::string& file, const std::string& blockName)
{
    auto block = impl_->Bake(text, file, blockName);
    return impl_->Write(*block);
}

// Blocks come first because levels look them up by name, and the clean-up comes last because it
// needs the full set of wanted files. An exception on the way leaves the files written so far and
// skips the clean-up.
Result Baker::BakeAll(const Options& options)
{
    Result result;
    // Paths relative to the assets root, with the extension, such as
    // "GenerationData/Blocks/Ramp.asset".
    std::set<std::string> wanted;
    const fs::path blockSources = options.sources / "Blocks";
    std::vector<fs::path> files;
    if (fs::is_directory(blockSources))
        for (const auto& entry : fs::directory_iterator(blockSources))
            if (entry.is_regular_file() && entry.path().extension() == ".yaml") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same source the first to be refused on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string name = path.stem().string();
        const std::string shown = "Blocks/" + path.filename().string();
        auto block = impl_->Bake(ReadFile(path), shown, name);
        const std::string relative = block->Path() + ".asset";
        WriteIfChanged(options.assets / relative, impl_->Write(*block));
        wanted.insert(relative);
        // Stored after writing and kept alive here, because levels hold plain pointers to these
        // blocks.
        impl_->blocks[name] = std::move(block);
    }

    const fs::path levelsFile = options.sources / "Levels.yaml";
    // Without this file no level is wanted, so the clean-up below removes all baked levels.
    if (fs::exists(levelsFile)) {
        // Otherwise a refused level would be reported under the block baked last.
        impl_->file = "Levels.yaml";
        const Engine::YamlNode doc = Engine::YamlNode::Parse(ReadFile(levelsFile), "Levels.yaml");
        const Engine::YamlNode& levels = doc.Get("levels");
        if (!levels.IsSequence()) levels.Fail("expected a list of levels");
        std::set<std::string> names;
        for (std::size_t i = 0; i < levels.Size(); ++i) {
            const Engine::YamlNode& entry = levels[i];
            const std::string name = entry.Get("name").AsString();
            // Two levels with one name would write the same file, and the second would replace the
            // first.
            if (!names.insert(name).second) impl_->Refuse(name, "a second level of that name");
            const Engine::YamlNode& list = entry.Get("blocks");
            if (!list.IsSequence()) list.Fail("expected a list of block names");
            // Borrowed from the map, in the order the source lists them; one block may appear
            // several times in a level.
            std::vector<BlockData*> blocks;
            for (std::size_t b = 0; b < list.Size(); ++b) {
                const std::string blockName = list[b].AsString();
                const auto found = impl_->blocks.find(blockName);
                if (found == impl_->blocks.end()) impl_->Refuse(name, "no block '" + blockName + "'");
                blocks.push_back(found->second.get());
            }
            LevelData level;
            level.SetPath(std::string(levelsFolder) + "/" + name);
            level.SetData(std::move(blocks));
            const std::string relative = level.Path() + ".asset";
            WriteIfChanged(options.assets / relative, impl_->Write(level));
            wanted.insert(relative);
        }
    }

    // Baked files whose source is gone would still be loaded by the game.
    for (const char* folder : {blocksFolder, levelsFolder}) {
        const fs::path dir = options.assets / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".asset") continue;
            // Built in the same form as the entries of wanted, with a forward slash, so that the
            // two compare as text.
            const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            if (wanted.contains(relative)) continue;
            fs::remove(entry.path());
            result.removed.push_back(relative);
        }
    }
    // Lists each file this run stands for, in sorted order, including those whose content had not
    // changed.
    result.written.assign(wanted.begin(), wanted.end());
    return result;
}

} // namespace BlockBake
