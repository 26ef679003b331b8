/*
 * Stores which of the 32 layers collide as one bit mask per layer and reads such a matrix from
 * YAML. SetCollides writes both rows of a pair, so the matrix stays symmetric and Collides may
 * look at just one. Load and LoadFile only fetch text; FromYaml does the parsing and reports each
 * problem as an exception naming the source.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

void CheckLayer(int layer)
{
    // Besides guarding the array index, this keeps the shifts below the 32 bits of a row.
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
}

std::runtime_error Error(const std::string& source, const YAML::Node& node, const std::string& what)
{
    const YAML::Mark mark = node.Mark();
    std::string where = source;
    // The mark counts lines from 0, while editors count from 1. A null mark leaves the line out.
    if (!mark.is_null()) where += ":" + std::to_string(mark.line + 1);
    return std::runtime_error(where + ": " + what);
}

// Name → number from the file's own `layers:` map, so the matrix means what the file says.
std::map<std::string, int, std::less<>> FileLayerNames(const YAML::Node& layers, const std::string& source)
{
    std::map<std::string, int, std::less<>> names;
    if (!layers.IsMap()) throw Error(source, layers, "'layers' must map layer numbers to names");
    for (const auto& entry : layers) {
        int number = -1;
        try {
            number = entry.first.as<int>();
        } catch (const YAML::Exception&) {
            throw Error(source, entry.first, "layers: '" + entry.first.Scalar() + "' is not a layer number");
        }
        // Checked here because these numbers later serve as shift counts and row indices without
        // passing through Layers.
        if (number < 0 || number > 31)
            throw Error(source, entry.first, "layers: " + std::to_string(number) + " is not in 0..31");
        if (!entry.second.IsScalar())
            throw Error(source, entry.second, "layers: " + std::to_string(number) + " needs a name");
        // emplace does not overwrite, so a name given to two numbers keeps the first one read.
        names.emplace(entry.second.Scalar(), number);
    }
    return names;
}

} // namespace

// By default every layer collides with every other and with itself.
CollisionMatrix::CollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

CollisionMatrix CollisionMatrix::None()
{
    CollisionMatrix m;
    m.rows_.fill(0u);
    return m;
}

bool CollisionMatrix::Collides(int layerA, int layerB) const
{
    CheckLayer(layerA);
    CheckLayer(layerB);
    // Bit layerB of row layerA answers for the pair: a row of 0b101 collides with layers 0 and 2.
    return (rows_[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collides)
{
    CheckLayer(layerA);
    CheckLayer(layerB);
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    if (collides) {
        // For layers 1 and 3 this sets bit 3 in row 1 and bit 1 in row 3. A layer paired with
        // itself sets the same bit twice, which does no harm.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

void CollisionMatrix::SetCollides(std::string_view layerA, std::string_view layerB, bool collides)
{
    const int a = Layers::NameToLayer(layerA), b = Layers::NameToLayer(layerB);
    // Names are resolved and checked before anything is written, so an unknown one leaves the
    // matrix unchanged.
    if (a < 0) throw std::invalid_argument("no layer is named '" + std::string(layerA) + "'");
    if (b < 0) throw std::invalid_argument("no layer is named '" + std::string(layerB) + "'");
    SetCollides(a, b, collides);
}

std::uint32_t CollisionMatrix::Mask(int layer) const
{
    CheckLayer(layer);
    return rows_[static_cast<std::size_t>(layer)];
}

CollisionMatrix CollisionMatrix::FromYaml(std::string_view text, const std::string& sourceName)
{
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(sourceName + ": " + e.what());
    }
    if (!root.IsMap()) throw std::runtime_error(sourceName + ": expected a map with a 'collisions' key");

    std::map<std::string, int, std::less<>> fileNames;
    const bool ownNames = static_cast<bool>(root["layers"]);
    if (ownNames) fileNames = FileLayerNames(root["layers"], sourceName);
    auto resolve = [&](const YAML::Node& node, const std::string& key) {
        if (!node.IsScalar()) throw Error(sourceName, node, key + ": expected a layer name");
        const std::string& name = node.Scalar();
        int layer = -1;
        // A file with its own names is resolved by them alone; a name it lacks is an error even if
        // Layers knows it.
        if (ownNames) {
            if (auto it = fileNames.find(name); it != fileNames.end()) layer = it->second;
        } else {
            layer = Layers::NameToLayer(name);
        }
        if (layer < 0) throw Error(sourceName, node, key + ": no layer is named '" + name + "'");
        return layer;
    };

    const YAML::Node collisions = root["collisions"];
    if (!collisions) throw std::runtime_error(sourceName + ": the key 'collisions' is missing");
    if (!collisions.IsMap()) throw Error(sourceName, collisions, "collisions: expected a map of layer name to layer names");

    // Starts from nothing colliding, the opposite of the default constructor, so the file has to
    // list each pair that should collide.
    CollisionMatrix m = None();
    // One bit per layer already used as a key. Comparing numbers rather than names also catches
    // two names that stand for the same layer.
    std::uint32_t seen = 0;
    for (const auto& entry : collisions) {
        const std::string key = "collisions." + entry.first.Scalar();
        const int layer = resolve(entry.first, "collisions");
        if (seen & (1u << layer)) throw Error(sourceName, entry.first, key + ": the layer is listed twice");
        seen |= 1u << layer;
        // A key without a value adds no pairs, but the layer may still collide through another
        // layer's list.
        if (entry.second.IsNull()) continue;
        if (!entry.second.IsSequence()) throw Error(sourceName, entry.second, key + ": expected a list of layer names");
        // Listing a pair under one of its layers is enough, since SetCollides fills both rows;
        // naming it under both changes nothing more.
        for (const auto& other : entry.second) m.SetCollides(layer, resolve(other, key), true);
    }
    return m;
}

CollisionMatrix CollisionMatrix::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Told apart from a failed open, so a partly read file is never parsed as if it were whole.
    if (in.bad()) throw std::runtime_error(path + ": read failed");
    return FromYaml(text.str(), path);
}

CollisionMatrix CollisionMatrix::Load(Resources& store, std::string_view path)
{
    // The extension is added to the source name too, so messages show the file name with its
    // ending.
    return FromYaml(store.ReadText(path, ".yaml"), std::string(path) + ".yaml");
}

} // namespace Engine
