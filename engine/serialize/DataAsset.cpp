/*
 * Stores an asset's path and derives its name, keeping the two in step.
 */
#include "engine/serialize/DataAsset.h"

namespace Engine {

void DataAsset::SetPath(std::string path)
{
    path_ = std::move(path);
    const std::size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

} // namespace Engine
