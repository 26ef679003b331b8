#pragma once
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/YamlNode.h"

#include <string>
#include <string_view>

namespace Vellox::Utilities {

// YAML texts read into records: members match keys exactly, extra keys are ignored, missing
// members keep their zero values, enumerations are written by name.
class Yaml {
public:
    template <Engine::FieldRecord T> static T Deserialize(std::string_view text)
    {
        T data{};
        Read(Parse(text, "text"), Engine::MakeRecordAccess(data));
        return data;
    }
    // The text resource at `path` ("Settings/settings"); errors name the file, line and key.
    template <Engine::FieldRecord T> static T DeserializeFile(std::string_view path)
    {
        T data{};
        Read(ParseFile(path), Engine::MakeRecordAccess(data));
        return data;
    }
    template <Engine::FieldRecord T> static std::string Serialize(T& data) { return Write(Engine::MakeRecordAccess(data)); }

    // Reads the keys that `node` names into `record`, leaving every other field as it is.
    static void Read(const Engine::YamlNode& node, const Engine::RecordAccess& record);
    static Engine::YamlNode Parse(std::string_view text, std::string file);
    static Engine::YamlNode ParseFile(std::string_view path);
    static std::string Write(const Engine::RecordAccess& record);
};

} // namespace Vellox::Utilities
