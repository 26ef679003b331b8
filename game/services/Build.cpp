/*
 * Reads the build record on first use, at most once, and hands out the stored copy.
 */
#include "game/services/Build.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"

#include <stdexcept>

namespace Vellox {

void Build::Initialize()
{
    if (initialized) return;
    initialized = true;
    // A missing resource is no error at this point: info stays empty, and GetInfo throws on each
    // call.
    if (Engine::Resources::IsOpen() && Engine::Resources::Instance().Exists(buildFilePath, ".yaml"))
        info = Utilities::Yaml::DeserializeFile<Info>(buildFilePath);
}

const Build::Info& Build::GetInfo()
{
    Initialize();
    if (!info) throw std::runtime_error("Build info is only available when you build with Vellox Continues Integration.");
    return *info;
}

} // namespace Vellox
