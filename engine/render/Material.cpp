/*
 * Builds materials from YAML, from files or as copies of other materials, and looks up their
 * property values. LoadFile reads the text and hands it to FromYaml, which creates the material
 * from its shader and then applies the remaining keys over the shader's defaults. Each
 * construction, copies included, draws a fresh id from one shared counter.
 */
#include "engine/render/Material.h"

#include "engine/render/ImageFile.h"
#include "engine/render/YamlRead.h"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
// Atomic, so materials created on different threads still get distinct ids; the first one is 1.
std::atomic<std::uint32_t> nextMaterialId{1};

// Joins the names with commas for the error messages in FromYaml.
std::string ShaderNames()
{
    std::string names;
    for (const Shader& s : Shader::All()) names += (names.empty() ? "" : ", ") + s.Name();
    return names;
}
} // namespace

// Queue and blend are taken from the shader only here; a later SetShader leaves them as they are.
// The shader is kept by address and must outlive the material.
Material::Material(std::string name, const Shader& shader)
    : name_(std::move(name)), shader_(&shader), renderQueue_(shader.DefaultRenderQueue()), blend_(shader.DefaultBlend()),
      id_(nextMaterialId++)
{
}

// The constructor sets only the shader's defaults, so queue, blend, cull and properties are
// carried over one by one; a new field in Material needs a line here too. original_ is the direct
// source, even if that is itself an instance, and is not owned.
std::unique_ptr<Material> Material::CreateInstance() const
{
    auto copy = std::make_unique<Material>(name_ + " (Instance)", *shader_);
    copy->renderQueue_ = renderQueue_;
    copy->blend_ = blend_;
    copy->cull_ = cull_;
    copy->properties_.CopyFrom(properties_);
    copy->original_ = this;
    return copy;
}

// Relies on the lookup leaving v untouched when the property is unset, so the fallback survives.
glm::vec4 Material::GetVector(int id, const glm::vec4& fallback) const
{
    glm::vec4 v = fallback;
    properties_.GetVector(id, v);
    return v;
}

const Texture* Material::GetTexture(std::string_view name) const
{
    const Texture* t = nullptr;
    properties_.GetTexture(ShaderProperty::ToId(name), t);
    return t;
}

// The shader is looked up before the loop, wherever it stands in the file, because the constructor
// needs it. The code counts on YamlRead::Fail not returning: the shader pointer is dereferenced
// right after its check.
std::unique_ptr<Material> Material::FromYaml(std::string_view text, const std::string& path, const TextureResolver& textures)
{
    const YAML::Node root = YamlRead::Parse(text, path);
    if (!root.IsMap()) YamlRead::Fail(path, root, "material", "expected a map with shader and properties");
    const YAML::Node shaderNode = root["shader"];
    if (!shaderNode) throw std::runtime_error(path + ": 'shader': missing (one of " + ShaderNames() + ")");
    const std::string shaderName = YamlRead::String(shaderNode, path, "shader");
    const Shader* shader = Shader::Find(shaderName);
    if (!shader)
        YamlRead::Fail(path, shaderNode, "shader", "unknown shader '" + shaderName + "' (one of " + ShaderNames() + ")");

    auto material = std::make_unique<Material>(std::filesystem::path(path).stem().string(), *shader);
    for (const auto& entry : root) {
        const std::string key = entry.first.Scalar();
        const YAML::Node& value = entry.second;
        if (key == "shader") continue;
        if (key == "renderQueue") {
            const int queue = YamlRead::Int(value, path, key);
            // Both ends are allowed. SetRenderQueue itself does not check, so this limit covers
            // files only.
            if (queue < 0 || queue > 5000) YamlRead::Fail(path, value, key, "must lie in 0..5000");
            material->SetRenderQueue(queue);
        } else if (key == "blend") {
            const std::string mode = YamlRead::String(value, path, key);
            if (mode == "opaque")
                material->SetBlend(BlendMode::Opaque);
            else if (mode == "alpha")
                material->SetBlend(BlendMode::Alpha);
            else if (mode == "additive")
                material->SetBlend(BlendMode::Additive);
            else
                YamlRead::Fail(path, value, key, "expected opaque, alpha or additive");
        } else if (key == "cull") {
            const std::string mode = YamlRead::String(value, path, key);
            if (mode == "back")
                material->SetCull(CullMode::Back);
            else if (mode == "front")
                material->SetCull(CullMode::Front);
            else if (mode == "off")
                material->SetCull(CullMode::Off);
            else
                YamlRead::Fail(path, value, key, "expected back, front or off");
        } else if (key == "properties") {
            // A "properties:" key with nothing under it parses as null and counts as no
            // properties.
            if (value.IsNull()) continue;
            if (!value.IsMap()) YamlRead::Fail(path, value, key, "expected a map of property names to values");
            for (const auto& prop : value) {
                const std::string name = prop.first.Scalar();
                const YAML::Node& v = prop.second;
                const int id = ShaderProperty::ToId(name);
                if (v.IsSequence()) {
                    std::size_t count = 0;
                    glm::vec4 vec = YamlRead::Numbers(v, path, name, 2, 4, &count);
                    // Three numbers are read as a colour without alpha: [1, 0.5, 0] is stored as
                    // (1, 0.5, 0, 1).
                    if (count == 3) vec.w = 1.0f;
                    material->SetVector(id, vec);
                } else if (v.IsNull()) {
                    material->SetTexture(id, nullptr);
                } else if (v.IsScalar()) {
                    float number = 0.0f;
                    // Numbers are tried first: 0.2 becomes a float, while Textures/road fails to
                    // decode and goes on as a texture path. A texture named just 12 would
                    // therefore be taken as a float.
                    if (YAML::convert<float>::decode(v, number)) {
                        material->properties_.SetFloat(id, number);
                    } else {
                        // The resolver is optional, and calling an empty std::function would throw
                        // without naming the file or key. Materials without texture paths load
                        // fine without one.
                        if (!textures) YamlRead::Fail(path, v, name, "texture '" + v.Scalar() + "' cannot be loaded here");
                        const Texture* texture = nullptr;
                        try {
                            texture = textures(v.Scalar());
                        } catch (const std::exception& e) {
                            // Reports the resolver's error again with the material file and
                            // property attached.
                            YamlRead::Fail(path, v, name, e.what());
                        }
                        if (!texture) YamlRead::Fail(path, v, name, "texture not found: " + v.Scalar());
                        material->SetTexture(id, texture);
                    }
                } else {
                    YamlRead::Fail(path, v, name, "expected numbers, one number or a texture path");
                }
            }
        } else {
            YamlRead::Fail(path, entry.first, key, "unknown key (expected shader, renderQueue, blend, cull, properties)");
        }
    }
    return material;
}

// The path is passed on as text because FromYaml takes the material's name and its error prefix
// from it.
std::unique_ptr<Material> Material::LoadFile(const std::filesystem::path& path, const TextureResolver& textures)
{
    return FromYaml(ImageFile::ReadFileText(path, "Material"), path.string(), textures);
}

} // namespace Engine
