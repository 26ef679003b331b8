#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

/// A resource that is missing, unreadable or malformed. The message names the resource
/// (its path with extension, and for YAML faults the line and column).
class ResourceError : public std::runtime_error {
public:
    ResourceError(std::string path, const std::string& message) : std::runtime_error(message), path_(std::move(path)) {}

    /// The resource path the error is about ("Levels/level1.asset").
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace Engine
