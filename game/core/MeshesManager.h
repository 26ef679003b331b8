#pragma once
#include "engine/render/Mesh.h"
#include "game/core/Catalogue.h"

#include <string_view>
#include <vector>

namespace Vellox::Managers {

// Every mesh of "Models", by name.
class MeshesManager {
public:
    static constexpr std::string_view modelsFolderName = "Models";

    static void Initialize();
    static const std::vector<Engine::Mesh*>& GetMeshes();
    // KeyNotFoundError: "Mesh with name <b>…</b> did not found".
    static Engine::Mesh& GetMeshesByName(std::string_view name);
    static bool HasMesh(std::string_view name);

private:
    static inline bool initialized = false;
    static inline Catalogue<Engine::Mesh> meshes;
};

} // namespace Vellox::Managers
