/*
 * Keeps a catalogue of meshes that the first query fills.
 */
#include "game/core/MeshesManager.h"

namespace Vellox::Managers {

void MeshesManager::Initialize()
{
    // Each query calls this first, so only the first one pays for loading.
    if (initialized) return;
    initialized = true;
    meshes.Load(modelsFolderName, "Mesh");
}

const std::vector<Engine::Mesh*>& MeshesManager::GetMeshes()
{
    Initialize();
    return meshes.items;
}

Engine::Mesh& MeshesManager::GetMeshesByName(std::string_view name)
{
    Initialize();
    // Returns one mesh, despite the plural name.
    return meshes.Get(name, "Mesh");
}

bool MeshesManager::HasMesh(std::string_view name)
{
    Initialize();
    return meshes.Find(name) != nullptr;
}

} // namespace Vellox::Managers
