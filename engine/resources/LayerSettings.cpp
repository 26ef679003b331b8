/*
 * Reads a YAML map of layer numbers to names and applies it in two passes. The first loop fills a
 * local array and throws on a bad entry; Layers is touched after that loop has ended, so a refused
 * map leaves the old names in place. A YamlError is rethrown as a ResourceError carrying the file.
 */
#include "engine/resources/LayerSettings.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/serialize/YamlError.h"

#include <array>
#include <string>

namespace Engine {

void LoadLayerNames(Resources& store, std::string_view path)
{
    const YamlNode root = store.ParseYaml(path, ".yaml");
    const std::string file = root.File();
    try {
        const YamlNode& layers = root.Get("layers");
        if (!layers.IsMap()) layers.Fail("expected a map of layer numbers to names for 'layers'", "layers");
        std::array<std::string, Layers::kCount> names{};
        for (std::size_t i = 0; i < layers.Size(); ++i) {
            const std::string& key = layers.KeyAt(i);
            const int line = layers.KeyLine(i), column = layers.KeyColumn(i);
            std::size_t used = 0;
            int number = -1;
            try {
                number = std::stoi(key, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character it can't use: "3x" gives 3 with used 1 against a
            // size of 2 and is refused. An empty key does match used 0, but number is then still
            // -1.
            if (used != key.size() || number < 0 || number >= Layers::kCount)
                throw YamlError(file, line, column, "layers." + key, "layer number '" + key + "' is not in 0..31");
            // "3" and "03" are different keys for the same layer, so the test is on the parsed
            // number.
            if (!names[number].empty())
                throw YamlError(file, line, column, "layers." + key, "layer " + std::to_string(number) + " is named twice");
            const YamlNode& value = layers[i];
            if (!value.IsScalar() || value.Scalar().empty())
                value.Fail("expected a layer name for layer " + key, "layers." + key);
            for (int other = 0; other < Layers::kCount; ++other)
                if (names[other] == value.Scalar())
                    value.Fail("layer name '" + value.Scalar() + "' is given to layers " + std::to_string(other) + " and " +
                                   key,
                               "layers." + key);
            names[number] = value.Scalar();
        }
        for (int layer = 0; layer < Layers::kCount; ++layer) Layers::SetName(layer, names[layer]);
    } catch (const YamlError& e) {
        throw ResourceError(file, e.what());
    }
}

} // namespace Engine
