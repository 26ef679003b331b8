/*
 * Keeps a resource's path and text and takes the name from the path: "Settings/settings" gives
 * "settings".
 */
#include "engine/resources/TextAsset.h"

namespace Engine {

TextAsset::TextAsset(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text))
{
    const std::size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

} // namespace Engine
