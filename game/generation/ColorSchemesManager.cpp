/*
 * Keeps the colour schemes in a list sorted by name and applies one of them to the render
 * settings, the scene light, the camera background and two materials. The current scheme is an
 * index into that list, kept in storage between sessions. On each reset the index is brought into
 * range, then moved on and saved if the previous level succeeded, or applied again if not. Every
 * change of scheme goes through SetScheme, which ends in SetColors.
 */
#include "game/generation/ColorSchemesManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/MaterialsManager.h"
#include "game/core/SceneManager.h"
#include "game/core/ScenesManager.h"
#include "game/core/StorageManager.h"
#include "game/flow/LevelsManager.h"
#include "game/generation/AssetReload.h"
#include "game/generation/Scheme.h"
#include "game/generation/SceneLight.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Vellox::Application::Managers {

void ColorSchemesManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::Reset += Event<>::Subscriber::Free(&ColorSchemesManager::OnReset);
    Vellox::Events::ApplicationFinished += Event<>::Subscriber::Free(&ColorSchemesManager::OnApplicationFinished);
    LoadSchemes();
    // Needs the list filled by LoadSchemes, and throws when no scheme was found. The stored index
    // read next is not checked until it is used.
    defaultScheme = SchemeAt(0);
    Load();
}

void ColorSchemesManager::LoadSchemes()
{
    schemes.clear();
    Engine::Resources::Instance().LoadAll<Generation::Scheme>(schemesFolder, schemes);
    // The sort gives an index the same meaning whatever order the files load in. A new scheme
    // whose name sorts earlier still shifts those after it, so a stored index then points at a
    // different scheme.
    std::stable_sort(schemes.begin(), schemes.end(),
                     [](const Generation::Scheme* a, const Generation::Scheme* b) { return a->Name() < b->Name(); });
}

Generation::Scheme* ColorSchemesManager::SchemeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(schemes.size()))
        throw std::out_of_range("There is no colour scheme " + std::to_string(index) + " under \"ColorSchemes/\" (" +
                                std::to_string(schemes.size()) + " found)");
    return schemes[static_cast<std::size_t>(index)];
}

void ColorSchemesManager::Load() { currentSchemeIndex = Vellox::Managers::StorageManager::GetInt(currentSchemeIndexKey, 0); }

void ColorSchemesManager::Save()
{
    Vellox::Managers::StorageManager::SetInt(currentSchemeIndexKey, currentSchemeIndex);
    Vellox::Managers::StorageManager::Save();
}

void ColorSchemesManager::OnReset()
{
    // A stored index past the list (fewer schemes shipped since) wraps instead of failing every reset.
    const int count = static_cast<int>(schemes.size());
    if (count > 0 && (currentSchemeIndex < 0 || currentSchemeIndex >= count))
        currentSchemeIndex = ((currentSchemeIndex % count) + count) % count;
    if (LevelsManager::IsPreviousLevelSucceed())
        UpdateScheme();
    else
        SetScheme(SchemeAt(currentSchemeIndex));
}

void ColorSchemesManager::UpdateScheme()
{
    const int count = static_cast<int>(schemes.size());
    // With 5 schemes, index 4 goes back to 0. With none, the index is 0 and SchemeAt throws before
    // anything is saved.
    currentSchemeIndex = count > 0 ? (currentSchemeIndex + 1) % count : 0;
    SetScheme(SchemeAt(currentSchemeIndex));
    Save();
}

void ColorSchemesManager::SetScheme(Generation::Scheme* scheme)
{
    // Applying the same scheme again, as a reset after a failed level does, makes the previous and
    // current schemes equal.
    previousScheme = currentScheme;
    currentScheme = scheme;
    SetColors();
}

void ColorSchemesManager::SetColors()
{
    const Generation::Scheme* s = currentScheme;
    if (!s) return;
    Engine::RenderSettings::SetAmbientSkyColor(s->skyColor);
    Engine::RenderSettings::SetAmbientEquatorColor(s->equatorColor);
    Engine::RenderSettings::SetAmbientGroundColor(s->groundColor);
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogColor(s->fogColor);
    Engine::RenderSettings::SetFogStartDistance(s->fogStart);
    Engine::RenderSettings::SetFogEndDistance(s->fogEnd);

    // The cast gives null for a missing light or one of another class, and the sun settings are
    // then skipped.
    if (auto* light = dynamic_cast<Entities::SceneLight*>(SceneManager::light()))
        if (Engine::Light* sun = light->GetLight()) {
            sun->SetColor(s->directionalLightColor);
            sun->SetIntensity(s->directionalIntensity);
            // A strength of 0 turns shadows off altogether instead of leaving them on with no
            // visible effect.
            sun->SetShadows(s->shadowStrength > 0.0f ? Engine::LightShadows::Hard : Engine::LightShadows::None);
            sun->SetShadowStrength(s->shadowStrength);
        }

    // The background takes the fog colour, so that geometry fading into the fog blends with what
    // is behind it.
    if (Pools::PoolEntity* camera = Vellox::Managers::ScenesManager::GetCamera())
        if (auto* view = Pools::ObjectOf(*camera).GetComponentInChildren<Engine::Camera>(true))
            view->SetBackgroundColor(s->fogColor);

    Vellox::Managers::MaterialsManager::GetMaterialByName(roadMaterialName).SetColor("_BaseColor", s->roadColor);
    Vellox::Managers::MaterialsManager::GetMaterialByName(stripesMaterialName).SetColor("_BaseColor", s->stripesColor);
}

// Puts the first scheme's colours back into the settings and materials at the end. The index is
// neither changed nor saved, so the next session resumes with the player's scheme.
void ColorSchemesManager::OnApplicationFinished() { SetScheme(defaultScheme); }

void ColorSchemesManager::Reload()
{
    // Does nothing after the first call; otherwise it sets up the subscriptions and the stored
    // index this method relies on.
    Initialize();
    Engine::Resources& store = Engine::Resources::Instance();
    for (const std::string& path : store.List(schemesFolder, ".asset"))
        if (auto* scheme = store.TryLoad<Generation::Scheme>(path)) Generation::AssetReload::ReadAgain(*scheme);
    // The list is built again so that added files take part, which can move schemes to other
    // indices; the default is therefore looked up afresh.
    LoadSchemes();
    defaultScheme = SchemeAt(0);
    // An index past the end restarts at 0 here, whereas OnReset wraps it: with 3 schemes, 4
    // becomes 0 here but 1 there.
    if (currentSchemeIndex >= static_cast<int>(schemes.size())) currentSchemeIndex = 0;
    SetScheme(SchemeAt(currentSchemeIndex));
}

} // namespace Vellox::Application::Managers
