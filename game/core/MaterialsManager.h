#pragma once
#include "engine/render/Material.h"
#include "game/core/Catalogue.h"

#include <string_view>
#include <vector>

namespace Vellox::Managers {

// Every material of "Materials", by name.
class MaterialsManager {
public:
    static constexpr std::string_view materialsFolderName = "Materials";

    static void Initialize();
    static const std::vector<Engine::Material*>& GetMaterials();
    // KeyNotFoundError: "Material with name <b>…</b> did not found".
    static Engine::Material& GetMaterialByName(std::string_view name);
    static bool HasMaterial(std::string_view name);

private:
    static inline bool initialized = false;
    static inline Catalogue<Engine::Material> materials;
};

} // namespace Vellox::Managers
