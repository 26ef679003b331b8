/*
 * Holds the fixed table of built-in shaders and the global shader vectors, both created on first
 * use. Globals are keyed by the integer ids of ShaderProperty, so setting and reading meet on the
 * same interned name.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderProperty.h"

#include <array>
#include <unordered_map>

namespace Engine {

namespace {
const std::array<Shader, 3>& Builtins()
{
    // The second argument must equal the position in the array, because Lit, Unlit and Sprite pick
    // their entry by position.
    static const std::array<Shader, 3> shaders{Shader("Lit", 0, true, 2000, BlendMode::Opaque),
                                               Shader("Unlit", 1, false, 2000, BlendMode::Opaque),
                                               Shader("Sprite", 2, false, 3000, BlendMode::Alpha)};
    return shaders;
}

std::unordered_map<int, glm::vec4>& Globals()
{
    static std::unordered_map<int, glm::vec4> globals;
    return globals;
}
} // namespace

const Shader* Shader::Find(std::string_view name)
{
    for (const Shader& s : Builtins())
        if (s.Name() == name) return &s;
    return nullptr;
}

const Shader& Shader::Lit() { return Builtins()[0]; }
const Shader& Shader::Unlit() { return Builtins()[1]; }
const Shader& Shader::Sprite() { return Builtins()[2]; }
std::span<const Shader> Shader::All() { return Builtins(); }

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value)
{
    Globals()[ShaderProperty::ToId(name)] = value;
}

glm::vec4 Shader::GetGlobalVector(std::string_view name)
{
    const auto& globals = Globals();
    // Uses find so that reading an unset vector adds no entry to the map.
    auto it = globals.find(ShaderProperty::ToId(name));
    return it == globals.end() ? glm::vec4(0.0f) : it->second;
}

} // namespace Engine
