#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <string>
#include <string_view>

namespace Vellox::Utilities {

// The JSON counterpart of Yaml: the same member names and reading rules.
class Json {
public:
    template <Engine::FieldRecord T> static std::string Serialize(T& data) { return Write(Engine::MakeRecordAccess(data)); }
    template <Engine::FieldRecord T> static T Deserialize(std::string_view text)
    {
        T data{};
        Overwrite(text, Engine::MakeRecordAccess(data));
        return data;
    }
    // The text resource at `path` (".json").
    template <Engine::FieldRecord T> static T DeserializeFile(std::string_view path = {})
    {
        T data{};
        Overwrite(ReadFile(path), Engine::MakeRecordAccess(data));
        return data;
    }

    // Sets the fields that `text` names and leaves the others unchanged. Malformed JSON throws
    // std::invalid_argument with the position of the fault.
    static void Overwrite(std::string_view text, const Engine::RecordAccess& record);
    static std::string Write(const Engine::RecordAccess& record);
    static std::string ReadFile(std::string_view path);
};

} // namespace Vellox::Utilities
