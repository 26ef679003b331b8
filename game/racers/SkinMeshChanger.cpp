/*
 * Dresses a racer by looking up meshes and a material under names built from the skin, and sets
 * the draw order of its five renderers. The chosen queue is remembered, because a skin change
 * replaces the body material and the queue then has to be applied again. Any of the renderers may
 * be missing; its step is skipped.
 */
#include "game/racers/SkinMeshChanger.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/core/MaterialsManager.h"
#include "game/core/MeshesManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"

namespace Vellox::Application::Entities {

using Vellox::Managers::MaterialsManager;
using Vellox::Managers::MeshesManager;

void SkinMeshChanger::Fields(Engine::FieldVisitor& visitor)
{
    // Only the renderers and the postfix are visited; the current skin, the name buffer and the
    // queue are run-time state.
    Component::Fields(visitor);
    visitor.Field("backRenderer", backRenderer);
    visitor.Field("middleRenderer", middleRenderer);
    visitor.Field("forwardRenderer", forwardRenderer);
    visitor.Field("leftEye", leftEye);
    visitor.Field("rightEye", rightEye);
    visitor.Field("materialPostfix", materialPostfix);
}

void SkinMeshChanger::SetCurrentSkin()
{
    auto& skins = Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
    // Goes through the virtual SetSkin, so an override sees this path too, and a group without a
    // current item changes nothing.
    SetSkin(skins.currentItem);
}

void SkinMeshChanger::SetSkin(const Items::CharacterSkin* characterSkin)
{
    if (!characterSkin) return;
    const Items::CharacterSkin& skin = *characterSkin;
    // Only the address is kept, so the skin must outlive its use here. It is recorded before the
    // lookups below.
    currentSkin = &skin;
    // The names are composed in a kept buffer: a racer dressed mid-race (the podium's) makes no string.
    if (lookupName.capacity() < 64) lookupName.reserve(64);
    // Each call overwrites the one buffer and returns a reference to it, so a name must be used
    // before the next is composed: "Fox" with "Back" gives "FoxBack", then "FoxMiddle" in the same
    // storage.
    auto named = [this](const std::string& base, std::string_view suffix) -> const std::string& {
        lookupName.assign(base);
        lookupName.append(suffix);
        return lookupName;
    };
    // A missing mesh or material fails in the catalogue's lookup; the parts changed so far stay.
    if (backRenderer) backRenderer->SetSharedMesh(&MeshesManager::GetMeshesByName(named(skin.skinName, "Back")));
    if (middleRenderer) middleRenderer->SetSharedMesh(&MeshesManager::GetMeshesByName(named(skin.skinName, "Middle")));
    if (forwardRenderer) forwardRenderer->SetSharedMesh(&MeshesManager::GetMeshesByName(named(skin.skinName, "Forward")));
    // Only the middle part takes the skin's material; the back and forward parts change their mesh
    // alone.
    if (middleRenderer) {
        middleRenderer->SetSharedMaterial(
            &MaterialsManager::GetMaterialByName(named(skin.bodyMaterialName, materialPostfix)));
        // A racer drawn above the interface stays there after a skin change.
        if (currentRenderQueue != defaultRenderQueue) ApplyQueue(middleRenderer, currentRenderQueue);
    }
    // One stored position serves both eyes, mirrored across x: (0.2, 0.5, 0.1) puts the left eye
    // there and the right eye at (-0.2, 0.5, 0.1).
    const glm::vec3 eye = skin.eyePosition;
    if (leftEye) leftEye->GetTransform().SetLocalPosition(eye);
    if (rightEye) rightEye->GetTransform().SetLocalPosition(glm::vec3(-eye.x, eye.y, eye.z));
}

void SkinMeshChanger::SetRenderQueue(std::int32_t queue)
{
    currentRenderQueue = queue;
    ApplyQueue(backRenderer, queue);
    ApplyQueue(middleRenderer, queue);
    ApplyQueue(forwardRenderer, queue);
    ApplyQueue(leftEye, queue);
    ApplyQueue(rightEye, queue);
}

void SkinMeshChanger::ApplyQueue(Engine::Renderer* renderer, std::int32_t queue)
{
    if (!renderer) return;
    if (Engine::Material* own = renderer->GetMaterial()) own->SetRenderQueue(queue);
}

} // namespace Vellox::Application::Entities
