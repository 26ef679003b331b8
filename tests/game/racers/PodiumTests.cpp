/*
 * Checks the podium's preview racer inside a fully booted game: how it is dressed and placed, how
 * it reacts to skin progress and to a rejected skin, and what becomes of it when the podium goes.
 * A test takes its podium from the pool, then reads podium.character directly or raises an
 * application event and looks at the state or animator the preview ends up in. The skin
 * percentage, the unlocked skins and the pools are reached through static managers, so a test has
 * to prepare them before it makes the podium or raises the event that depends on them.
 */
#include "RacerDecorFixture.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/PoolsManager.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/Podium.h"
#include "game/racers/PreviewCharacter.h"
#include "game/racers/SkinMeshChanger.h"

#include <algorithm>

namespace {

using Vellox::Application::Entities::Podium;
using Vellox::Application::Entities::PreviewCharacter;
using Vellox::Application::Items::CharacterSkinsGroup;
using Vellox::Application::Managers::CharactersManager;
using Vellox::Application::Managers::ItemsManager;
using Vellox::Application::Managers::SkinUnlockManager;
using Vellox::Managers::PoolsManager;
namespace AppEvents = Vellox::Application;

class PodiumPreview : public RacerDecorFixture {
protected:
    Podium& MakePodium() { return PoolsManager::CreateElement<Podium>(); }
};

TEST_F(PodiumPreview, DressesAPreviewRacerInTheSkinBeingEarned)
{
    Podium& podium = MakePodium();
    ASSERT_NE(podium.character, nullptr);
    PreviewCharacter& preview = *podium.character;
    EXPECT_EQ(preview.GetTransform().Parent(), &podium.GetTransform());
    EXPECT_NEAR(preview.GetPositionY(), 1.12f, 1e-5f);
    EXPECT_NEAR(preview.GetRotationY(), 90.0f, 0.01f);
    EXPECT_NEAR(preview.GetScale().x, 1.2f, 1e-5f);
    ASSERT_NE(preview.skinMeshChanger, nullptr);
    EXPECT_EQ(preview.skinMeshChanger->currentSkin, SkinUnlockManager::GetCurrentUnlockingSkin());
    EXPECT_FALSE(preview.skinMeshChanger->currentSkin->IsUnlocked());
    const auto& racers = CharactersManager::GetCharacters();
    EXPECT_EQ(std::find(racers.begin(), racers.end(), &preview), racers.end()) << "never in the standings";
    // Position 0 is the answer for a racer without a place in the standings.
    EXPECT_EQ(CharactersManager::GetCharacterPosition(&preview), 0);
}

TEST_F(PodiumPreview, ThePreviewCelebratesOnlyWhenTheSkinCanBeUnlockedNow)
{
    Podium& podium = MakePodium();
    ASSERT_NE(podium.character, nullptr);
    game.Frames(2);
    AppEvents::Events::SkinProgressChanged.Call(10);
    EXPECT_FALSE(podium.character->IsInState<PreviewCharacter::Finished>());
    // The stored percentage is set directly and the event then raised with a step of 1. The step
    // of 10 above changed nothing, so the size of the step alone does not decide the celebration.
    SkinUnlockManager::SetPercents(99);
    AppEvents::Events::SkinProgressChanged.Call(1);
    EXPECT_TRUE(podium.character->IsInState<PreviewCharacter::Finished>());
}

TEST_F(PodiumPreview, ADeclinedSkinMakesThePreviewSad)
{
    Podium& podium = MakePodium();
    ASSERT_NE(podium.character, nullptr);
    game.Frames(2);
    AppEvents::Events::SkinRejected.Call();
    ASSERT_NE(podium.character->animator, nullptr);
    // Both animator layers have to be in "Fail". No frame runs after the event, so the switch must
    // happen inside the call itself.
    EXPECT_EQ(podium.character->animator->CurrentStateHash(0), Engine::Animator::StringToHash("Fail"));
    EXPECT_EQ(podium.character->animator->CurrentStateHash(1), Engine::Animator::StringToHash("Fail"));
}

TEST_F(PodiumPreview, DestroyingThePodiumSendsThePreviewBackToItsPool)
{
    Podium& podium = MakePodium();
    // The pointer is kept before Destroy because the podium clears its own. The preview can still
    // be asked about afterwards since it went back to its pool.
    PreviewCharacter* preview = podium.character;
    ASSERT_NE(preview, nullptr);
    podium.Destroy();
    EXPECT_EQ(podium.character, nullptr);
    EXPECT_FALSE(preview->IsCreated());
}

TEST_F(PodiumPreview, WithEverySkinOwnedThePodiumStaysEmptyAndIgnoresProgress)
{
    auto& skins = ItemsManager::GetGroup<CharacterSkinsGroup>();
    // Index 0 is left out; the assertion that follows holds only if that skin already counts as
    // owned.
    for (std::size_t i = 1; i < skins.items.size(); ++i) skins.UnlockItem(static_cast<int>(i));
    ASSERT_TRUE(SkinUnlockManager::IsAllSkinsUnlocked());
    Podium& podium = MakePodium();
    EXPECT_EQ(podium.character, nullptr);
    // The same 99 and 1 make a preview celebrate in the test above. Here character is null, so the
    // progress event, the frames and Destroy all have to cope without one.
    SkinUnlockManager::SetPercents(99);
    AppEvents::Events::SkinProgressChanged.Call(1);
    game.Frames(3);
    podium.Destroy();
    EXPECT_EQ(PoolsManager::GetPoolActiveElements<PreviewCharacter>().size(), 0u);
}

} // namespace
