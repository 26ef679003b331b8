#pragma once
#include <string_view>

namespace Engine {

class Resources;

/// Names the object layers from the `layers:` map (number → name) of a YAML resource
/// (assets/Settings/layers.yaml); layers the file does not name become unnamed. The file is
/// checked whole before any name changes. Throws ResourceError naming the file, line and key
/// for a number outside 0..31, an empty name or a name given to two layers.
void LoadLayerNames(Resources& store, std::string_view path = "Settings/layers");

} // namespace Engine
