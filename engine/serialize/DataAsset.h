#pragma once
#include <string>

namespace Engine {

class FieldVisitor;

/// Base of typed data assets (.asset files): YAML whose `type:` names a registered class,
/// the other keys being that class's fields. Settings objects, level and block data, item
/// groups, colour schemes and event assets derive from it. The resource store owns them.
class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    /// Declares the serialisable fields. Derived classes call their base's Fields first.
    virtual void Fields(FieldVisitor&) {}
    /// Runs once after the fields were read (derived values, validation).
    virtual void OnLoaded() {}

    /// The asset's name: the last part of its path ("settings.application").
    const std::string& Name() const { return name_; }
    /// The resource path without extension ("Settings/settings.application"); "" when made in code.
    const std::string& Path() const { return path_; }
    /// Sets the path and derives the name from it.
    void SetPath(std::string path);

private:
    std::string name_;
    std::string path_;
};

} // namespace Engine
