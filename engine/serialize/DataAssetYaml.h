#pragma once
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/serialize/YamlWriter.h"

#include <memory>
#include <string>

namespace Engine {

/// Reads a data asset: the map's `type:` names a registered DataAsset class (through
/// `options.types`), the other keys are its fields. Sets the asset's path, then runs OnLoaded.
/// Throws YamlError naming the file, line and key.
std::unique_ptr<DataAsset> ReadDataAsset(const YamlNode& node, const ReadOptions& options, std::string path);

/// The YAML text of a data asset: `type:` with its registered name, then its fields.
/// Throws std::logic_error when its class has no registered name.
std::string WriteDataAsset(DataAsset& asset, const WriteOptions& options = {});

} // namespace Engine
