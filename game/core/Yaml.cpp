/*
 * Moves records to and from YAML through the engine's reader and writer. Parsing is a step of its
 * own that yields the node Read takes.
 */
#include "game/core/Yaml.h"

#include "engine/resources/Resources.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"
#include "engine/serialize/YamlWriter.h"

namespace Vellox::Utilities {

void Yaml::Read(const Engine::YamlNode& node, const Engine::RecordAccess& record)
{
    Engine::ReadOptions options;
    options.unknownKeys = Engine::UnknownKeys::Ignore;
    // The resources instance is handed over only while it is open; otherwise options.assets keeps
    // its default, here and in Write.
    if (Engine::Resources::IsOpen()) options.assets = &Engine::Resources::Instance();
    Engine::YamlReader reader(options);
    reader.ReadRecord(node, record);
}

Engine::YamlNode Yaml::Parse(std::string_view text, std::string file)
{
    return Engine::YamlNode::Parse(text, std::move(file));
}

Engine::YamlNode Yaml::ParseFile(std::string_view path) { return Engine::Resources::Instance().ParseYaml(path, ".yaml"); }

std::string Yaml::Write(const Engine::RecordAccess& record)
{
    Engine::WriteOptions options;
    if (Engine::Resources::IsOpen()) options.assets = &Engine::Resources::Instance();
    Engine::YamlWriter writer(options);
    writer.WriteRecord(record);
    return writer.Result();
}

} // namespace Vellox::Utilities
