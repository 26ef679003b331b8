/*
 * Announces skin selections and checks that the meshes and materials the skins name can be found.
 * The check looks names up in the mesh and material managers, so both must have their catalogues
 * filled before it runs.
 */
#include "game/progression/CharacterSkinsGroup.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/DataChecks.h"
#include "game/core/MaterialsManager.h"
#include "game/core/MeshesManager.h"

#include "engine/resources/Resources.h"

namespace Vellox::Application::Items {

void CharacterSkinsGroup::SelectItem(int index)
{
    // The base selection comes first so that listeners run after it; the event carries no index,
    // so they have to look the selection up themselves.
    ItemsGroup<CharacterSkin>::SelectItem(index);
    Application::Events::SkinSelected.Call();
}

void CharacterSkinsGroup::CheckReferences() const
{
    using Vellox::Managers::MaterialsManager;
    using Vellox::Managers::MeshesManager;
    // Used only in the messages; with resources not open it is empty and they show the bare folder
    // name.
    const std::string root = Engine::Resources::IsOpen() ? Engine::Resources::Instance().Root().string() + "/" : "";
    DataChecks checks(*this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CharacterSkin& skin = items[i];
        // Must live until the end of the loop body, so that a failure is reported under this
        // item's index.
        auto scope = checks.Enter("items", i);
        for (const char* part : {"Back", "Middle", "Forward"}) {
            // A skinName of "Fox" needs FoxBack, FoxMiddle and FoxForward.
            const std::string mesh = skin.skinName + part;
            if (!MeshesManager::HasMesh(mesh))
                checks.Fail("skinName", "skin '" + skin.skinName + "' needs the mesh '" + mesh + "', which no model in '" +
                                            root + std::string(MeshesManager::modelsFolderName) + "' holds");
        }
        // The racers' templates add no postfix to the body material's name.
        if (!MaterialsManager::HasMaterial(skin.bodyMaterialName))
            checks.Fail("bodyMaterialName", "skin '" + skin.skinName + "' needs the material '" + skin.bodyMaterialName +
                                                "', which is not in '" + root +
                                                std::string(MaterialsManager::materialsFolderName) + "'");
    }
}

} // namespace Vellox::Application::Items
