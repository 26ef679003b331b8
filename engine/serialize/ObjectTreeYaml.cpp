/*
 * Turns a YAML map into a tree of scene objects and back. Reading takes two passes:
 * TreeBuilder::Build creates objects and components depth first and queues each component with its
 * node, then ReadComponentFields fills the queued components. The queue holds bare pointers into
 * both the new object tree and the YAML tree, so both must stay alive and unchanged in between.
 * Writing is a single recursive pass that looks up each component's registered name, the same name
 * reading uses to create it.
 */
#include "engine/serialize/ObjectTreeYaml.h"

#include "engine/math/Euler.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/ValueText.h"

#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The keys of one object other than its layer, components and children.
struct ObjectHeader {
    std::string name;
    bool active = true;
    glm::vec3 position{0.0f};
    // glm::quat takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // "layer" is not listed because its value may be a name or a number; Build passes that node to
    // ReadLayer instead.
    void Fields(FieldVisitor& v)
    {
        v.Field("name", name);
        v.Field("active", active);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

// A number is tried before a name, so a layer whose name is all digits cannot be chosen by that
// name. "5" gives layer 5, "-1" fails the range test, and "Water" goes to the name lookup.
int ReadLayer(const YamlNode& node)
{
    if (!node.IsScalar()) node.Fail("expected a layer name or number for 'layer'", "layer");
    std::int32_t number = 0;
    bool outOfRange = false;
    if (ValueText::ParseInt32(node.Scalar(), number, outOfRange)) {
        if (number < 0 || number >= Layers::kCount) node.Fail("layer " + node.Scalar() + " is not in 0..31", "layer");
        return number;
    }
    const int layer = Layers::NameToLayer(node.Scalar());
    if (layer < 0) node.Fail("unknown layer '" + node.Scalar() + "' (see Settings/layers)", "layer");
    return layer;
}

// Serves one tree: pending_ is never cleared, so a second Build on the same builder would add to
// the first one's queue.
class TreeBuilder {
public:
    TreeBuilder(const ReadOptions& options) : options_(options), reader_(options) {}

    // Calls itself for each child. Only the root gets the caller's default name; a child without
    // "name" is called "Object". When anything throws, the unique_ptr frees the part built so far.
    std::unique_ptr<SceneObject> Build(const YamlNode& node, std::string_view defaultName)
    {
        if (!node.IsMap()) node.Fail("expected a map describing an object");
        ObjectHeader header;
        header.name = std::string(defaultName);
        reader_.Read(node, header, {"layer", "components", "children"});
        auto object = std::make_unique<SceneObject>(header.name);
        object->SetActive(header.active);
        object->GetTransform().SetLocalPosition(header.position);
        object->GetTransform().SetLocalRotation(header.rotation);
        object->GetTransform().SetLocalScale(header.scale);
        if (const YamlNode* layer = node.Find("layer")) object->SetLayer(ReadLayer(*layer));

        // A key with nothing after it is a null node and counts as an absent list, so a bare
        // "components:" is accepted; any other value that is not a list fails.
        if (const YamlNode* components = node.Find("components"); components && !components->IsNull()) {
            if (!components->IsSequence()) components->Fail("expected a list of components for 'components'", "components");
            for (std::size_t i = 0; i < components->Size(); ++i) AddComponent(*object, (*components)[i]);
        }
        if (const YamlNode* children = node.Find("children"); children && !children->IsNull()) {
            if (!children->IsSequence()) children->Fail("expected a list of objects for 'children'", "children");
            for (std::size_t i = 0; i < children->Size(); ++i) object->AddChild(Build((*children)[i], "Object"));
        }
        return object;
    }

    // Fields are read once every object exists, so paths to later objects resolve.
    void ReadComponentFields(SceneObject& root)
    {
        // The caller's options are const and may be shared, so the resolver goes into a copy.
        // reader_ was built before the tree existed and has no such resolver, hence the second
        // reader.
        TreeObjectResolver resolver(root);
        ReadOptions options = options_;
        options.objects = &resolver;
        YamlReader reader(options);
        // Runs in queue order: an object's own components come before those of its children.
        // "type" and "enabled" were already dealt with in AddComponent.
        for (const auto& [component, node] : pending_)
            reader.ReadRecord(*node, MakeRecordAccess(*component), {"type", "enabled"});
    }

private:
    // Creates and attaches the component but leaves its fields unread; the entry in pending_ is
    // what gets them read later.
    void AddComponent(SceneObject& object, const YamlNode& node)
    {
        if (!node.IsMap()) node.Fail("expected a map with 'type' for a component");
        const YamlNode& typeNode = node.Get("type");
        if (!typeNode.IsScalar()) typeNode.Fail("expected a component type name for 'type'", "type");
        const TypeRegistry& types = options_.types ? *options_.types : TypeRegistry::Instance();
        std::unique_ptr<Component> component;
        // The registry knows nothing of positions in a file, so its error is turned into a
        // YamlError that points at the type name.
        try {
            component = types.CreateComponent(typeNode.Scalar());
        } catch (const std::invalid_argument& e) {
            typeNode.Fail(e.what(), "type");
        }
        // Unlike an empty list key, a bare "enabled:" is an error, since a null node is not a
        // scalar. Without the key the component keeps the state it was created with.
        if (const YamlNode* enabled = node.Find("enabled")) {
            bool value = true;
            if (!enabled->IsScalar() || !ValueText::ParseBool(enabled->Scalar(), value))
                enabled->Fail("expected true or false for 'enabled'", "enabled");
            component->SetEnabled(value);
        }
        // The object takes ownership here; the queue keeps only the address of the attached
        // component.
        pending_.emplace_back(&object.AttachComponent(std::move(component)), &node);
    }

    // A reference, not a copy: the caller's options must outlive the builder.
    const ReadOptions& options_;
    YamlReader reader_;
    std::vector<std::pair<Component*, const YamlNode*>> pending_;
};

// Writes the object it is given without asking whether it is destroyed; the loop over children
// does that test before each recursive call.
void WriteObject(YamlWriter& writer, const SceneObject& object, const TypeRegistry& types)
{
    writer.BeginMap();
    writer.Key("name");
    writer.Text(object.Name());
    if (!object.ActiveSelf()) {
        writer.Key("active");
        writer.Boolean(false);
    }
    if (object.Layer() != 0) {
        writer.Key("layer");
        const std::string& layerName = Layers::LayerToName(object.Layer());
        // A layer without a name falls back to its number, which ReadLayer accepts as well.
        if (layerName.empty())
            writer.Integer(object.Layer());
        else
            writer.Text(layerName);
    }
    const Transform& t = object.GetTransform();
    // Local copies give the visitor plain floats to point at. A glm::vec3 holds x, y and z in a
    // row, so &position[0] with a count of 3 covers the whole vector.
    glm::vec3 position = t.LocalPosition(), scale = t.LocalScale();
    glm::quat rotation = t.LocalRotation();
    writer.VisitVector("position", &position[0], 3, FieldFlags::None);
    writer.VisitQuaternion("rotation", rotation, FieldFlags::None);
    writer.VisitVector("scale", &scale[0], 3, FieldFlags::None);

    // Destroyed components can still be in the list. Looking for a live one first avoids writing
    // the key with nothing under it.
    bool anyComponent = false;
    for (const auto& c : object.Components()) anyComponent = anyComponent || !c->IsDestroyed();
    if (anyComponent) {
        writer.Key("components");
        writer.BeginList(false);
        for (const auto& c : object.Components()) {
            if (c->IsDestroyed()) continue;
            // typeid of the dereferenced pointer gives the object's actual class, not Component,
            // and the registry is keyed by that class.
            const std::type_index type(typeid(*c));
            const std::string_view name = types.NameOf(type);
            // AddComponent could not create this component again without a name, so writing stops
            // instead of dropping it.
            if (name.empty())
                throw std::logic_error("component class " + types.DisplayName(type) + " on '" + object.Name() +
                                       "' has no registered name");
            writer.BeginMap();
            writer.Key("type");
            writer.Text(name);
            if (!c->Enabled()) {
                writer.Key("enabled");
                writer.Boolean(false);
            }
            // The fields share one map with "type", so a component field of that name would make a
            // duplicate key, which YamlNode::Parse rejects.
            writer.WriteFieldsInline(MakeRecordAccess(*c));
            writer.EndMap();
        }
        writer.EndList();
    }
    if (object.ChildCount() > 0) {
        writer.Key("children");
        writer.BeginList(false);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (!object.Child(i).IsDestroyed()) WriteObject(writer, object.Child(i), types);
        writer.EndList();
    }
    writer.EndMap();
}

} // namespace

// The two builder calls must stay in this order. The result keeps no pointer from the builder's
// queue, and an error in either pass frees the whole tree.
std::unique_ptr<SceneObject> ReadObjectTree(const YamlNode& root, const ReadOptions& options, std::string_view defaultName)
{
    TreeBuilder builder(options);
    std::unique_ptr<SceneObject> tree = builder.Build(root, defaultName);
    builder.ReadComponentFields(*tree);
    return tree;
}

std::string WriteObjectTree(const SceneObject& root, const WriteOptions& options)
{
    // Changing a copy leaves the caller's options alone; a treeRoot set there is replaced by the
    // object being written.
    WriteOptions withRoot = options;
    withRoot.treeRoot = &root;
    const TypeRegistry& types = options.types ? *options.types : TypeRegistry::Instance();
    YamlWriter writer(withRoot);
    WriteObject(writer, root, types);
    return writer.Result();
}

} // namespace Engine
