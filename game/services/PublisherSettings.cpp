/*
 * Keeps one settings value that is loaded lazily: Get fills it from the YAML resource at first
 * use, and Set puts a ready value in its place.
 */
#include "game/services/PublisherSettings.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"

#include <optional>

namespace Vellox::Settings {

namespace {
std::optional<Publisher>& Values()
{
    static std::optional<Publisher> values;
    return values;
}
} // namespace

const Publisher& Publisher::Get()
{
    auto& values = Values();
    if (!values) {
        if (Engine::Resources::IsOpen() && Engine::Resources::Instance().Exists(path, ".yaml")) {
            values = Utilities::Yaml::DeserializeFile<Publisher>(path);
        } else {
            Engine::Log::Warn("No {} resource: the application's identity and pages are empty", path);
            // The empty value is stored as well, so the warning comes once and later calls do not
            // look for the resource again.
            values = Publisher{};
        }
    }
    return *values;
}

void Publisher::Set(const Publisher& v) { Values() = v; }

} // namespace Vellox::Settings
