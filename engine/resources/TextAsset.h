#pragma once
#include <string>

namespace Engine {

/// The text of a text resource (.yaml, .txt or .json), loaded and owned by the store.
class TextAsset {
public:
    TextAsset(std::string path, std::string text);

    /// The resource path without extension ("Prefabs/UI/Panels/data/Tutorial-Menu-None").
    const std::string& Path() const { return path_; }
    /// The last part of the path.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

private:
    std::string path_;
    std::string name_;
    std::string text_;
};

} // namespace Engine
