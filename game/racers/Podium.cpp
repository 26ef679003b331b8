/*
 * Stands a preview racer in the skin being earned on the podium, and has it celebrate once that
 * skin can be unlocked. With no skin left to earn, character stays null and the other methods do
 * nothing with it.
 */
#include "game/racers/Podium.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/PoolsManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/racers/PreviewCharacter.h"

namespace Vellox::Application::Entities {

using Managers::SkinUnlockManager;

void Podium::OnCreate()
{
    Generation::GenerationElement::OnCreate();
    if (SkinUnlockManager::IsAllSkinsUnlocked()) return;
    const Items::CharacterSkin* skin = SkinUnlockManager::GetCurrentUnlockingSkin();
    // A stored target that is no longer locked leaves nothing to show.
    if (!skin) return;
    // The racer comes from a pool, so its placement, scale and skin are all set anew here.
    PreviewCharacter& preview = Vellox::Managers::PoolsManager::CreateElement<PreviewCharacter>();
    preview.SetParent(this, false);
    preview.SetPositionY(characterHeight);
    preview.SetRotationY(characterRotationY);
    preview.SetScale(characterScale);
    preview.SetSkin(skin);
    character = &preview;
}

void Podium::OnDestroy()
{
    Generation::GenerationElement::OnDestroy();
    if (character) character->Destroy();
    // The podium is pooled as well, and OnCreate can return early without setting this pointer; a
    // kept one would then lead to a racer already given back.
    character = nullptr;
}

void Podium::Subscribe()
{
    Generation::GenerationElement::Subscribe();
    if (subscribed_) return;
    subscribed_ = true;
    Events::SkinProgressChanged += Event<int>::Subscriber::Member<&Podium::OnSkinProgressChanged>(this);
}

void Podium::Unsubscribe()
{
    Generation::GenerationElement::Unsubscribe();
    if (!subscribed_) return;
    subscribed_ = false;
    Events::SkinProgressChanged -= Event<int>::Subscriber::Member<&Podium::OnSkinProgressChanged>(this);
}

void Podium::OnSkinProgressChanged(int)
{
    // The amount gained is ignored; the manager is asked whether the skin can be unlocked now.
    if (character && SkinUnlockManager::IsCanBeUnlockedNow()) character->ChangeState<PreviewCharacter::Finished>();
}

} // namespace Vellox::Application::Entities
