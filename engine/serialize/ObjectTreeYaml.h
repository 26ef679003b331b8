#pragma once
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/serialize/YamlWriter.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// Builds a detached object tree from the YAML of a template. Each object is a map of
/// `name`, `active`, `layer` (name or number), `position`, `rotation` (Euler degrees), `scale`,
/// `components` (a list of maps: `type:` a registered component name, `enabled:`, then the
/// component's fields) and `children` (a list of objects). Component fields that refer to
/// objects or components are paths from the template's root ("Body/Middle"; "." is the root);
/// they are resolved once the whole tree exists. `defaultName` names a root without `name`.
/// Throws YamlError naming the file, line and key.
std::unique_ptr<SceneObject> ReadObjectTree(const YamlNode& root, const ReadOptions& options, std::string_view defaultName);

/// The YAML text of an object tree in the form ReadObjectTree reads. Throws std::logic_error
/// for a component class without a registered name or a reference it cannot write.
std::string WriteObjectTree(const SceneObject& root, const WriteOptions& options = {});

} // namespace Engine
