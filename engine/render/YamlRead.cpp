/*
 * Wraps yaml-cpp so that a malformed value stops the load with a std::runtime_error telling where
 * it stands. Text goes through Parse first; the resulting nodes are then handed to the typed
 * readers with the file path and key, which serve the messages alone. A reader that rejects a node
 * ends in Fail, which gets the position from Where.
 */
#include "engine/render/YamlRead.h"

namespace Engine::YamlRead {

std::string Where(const std::string& path, const YAML::Node& node)
{
    const auto mark = node.Mark();
    // yaml-cpp counts lines from 0 and marks a node without a position with -1: a node on the
    // first line gives "a.yaml:1", an unplaced one just "a.yaml".
    if (mark.line < 0) return path;
    return path + ":" + std::to_string(mark.line + 1);
}

void Fail(const std::string& path, const YAML::Node& node, std::string_view key, const std::string& message)
{
    throw std::runtime_error(Where(path, node) + ": '" + std::string(key) + "': " + message);
}

YAML::Node Parse(std::string_view text, const std::string& path)
{
    try {
        return YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

float Float(const YAML::Node& node, const std::string& path, std::string_view key)
{
    try {
        return node.as<float>();
    } catch (const YAML::Exception&) {
        Fail(path, node, key, "expected a number");
    }
}

int Int(const YAML::Node& node, const std::string& path, std::string_view key)
{
    try {
        return node.as<int>();
    } catch (const YAML::Exception&) {
        Fail(path, node, key, "expected an integer");
    }
}

std::string String(const YAML::Node& node, const std::string& path, std::string_view key)
{
    if (!node.IsScalar()) Fail(path, node, key, "expected a text");
    return node.Scalar();
}

glm::vec4 Numbers(const YAML::Node& node, const std::string& path, std::string_view key, std::size_t minCount,
                  std::size_t maxCount, std::size_t* count)
{
    if (!node.IsSequence() || node.size() < minCount || node.size() > maxCount) {
        const std::string expected =
            minCount == maxCount ? std::to_string(minCount) : std::to_string(minCount) + " to " + std::to_string(maxCount);
        Fail(path, node, key, "expected a list of " + expected + " numbers");
    }
    glm::vec4 v(0.0f);
    // The size check keeps i inside the vec4 as long as maxCount is at most 4. With limits 2 to 4,
    // [1, 2] gives (1, 2, 0, 0).
    for (std::size_t i = 0; i < node.size(); ++i) v[static_cast<int>(i)] = Float(node[i], path, key);
    if (count) *count = node.size();
    return v;
}

} // namespace Engine::YamlRead
