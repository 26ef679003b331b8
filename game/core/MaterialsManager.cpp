/*
 * Loads the materials on first use and answers lookups from that catalogue.
 */
#include "game/core/MaterialsManager.h"

namespace Vellox::Managers {

void MaterialsManager::Initialize()
{
    if (initialized) return;
    // Set before loading, so a nested call returns at once instead of loading again.
    initialized = true;
    materials.Load(materialsFolderName, "Material");
}

const std::vector<Engine::Material*>& MaterialsManager::GetMaterials()
{
    Initialize();
    return materials.items;
}

Engine::Material& MaterialsManager::GetMaterialByName(std::string_view name)
{
    Initialize();
    return materials.Get(name, "Material");
}

bool MaterialsManager::HasMaterial(std::string_view name)
{
    // Loads if needed, so a miss means the name is absent, not that loading is still to come.
    Initialize();
    return materials.Find(name) != nullptr;
}

} // namespace Vellox::Managers
