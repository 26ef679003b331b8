#pragma once
// Internal to engine/render: yaml-cpp helpers whose errors name the file, the key and the line.
#include <yaml-cpp/yaml.h>

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::YamlRead {

std::string Where(const std::string& path, const YAML::Node& node);
[[noreturn]] void Fail(const std::string& path, const YAML::Node& node, std::string_view key, const std::string& message);
YAML::Node Parse(std::string_view text, const std::string& path);
float Float(const YAML::Node& node, const std::string& path, std::string_view key);
int Int(const YAML::Node& node, const std::string& path, std::string_view key);
std::string String(const YAML::Node& node, const std::string& path, std::string_view key);
// A sequence of exactly `n` numbers (n <= 4); unused components are 0.
glm::vec4 Numbers(const YAML::Node& node, const std::string& path, std::string_view key, std::size_t minCount,
                  std::size_t maxCount, std::size_t* count = nullptr);

} // namespace Engine::YamlRead
