/*
 * Fills in the player's place as the page starts to show, and offers the step that leads on from
 * it. OnStartShowing reads the place once and hands it to ShowPosition, so a later change of place
 * does not reach the page by itself. ContinueAfterInterstitial chains the advert and the fade.
 */
#include "game/interface/FinishScreen.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/interface/InterfaceAds.h"
#include "game/interface/UiHelper.h"
#include "game/presentation/Text.h"
#include "game/racers/CharactersManager.h"

#include <string>

namespace Vellox::Application::Screens {

void FinishScreen::ContinueAfterInterstitial()
{
    // The fade request travels as the continuation, so it waits for the advert to end; with no
    // advertising installed it is raised before this call returns.
    Interface::InterfaceAds::ShowInterstitial(levelFinishedInterstitial, [] { Events::BlackFadeResetRequest.Call(); });
}

void FinishScreen::Fields(Engine::FieldVisitor& visitor)
{
    Screen::Fields(visitor);
    visitor.Field("textPosition", textPosition);
    visitor.Field("textPositionSuffix", textPositionSuffix);
    visitor.Field("textPositionBacgkround", textPositionBacgkround);
    visitor.Field("textPositionSuffixBackground", textPositionSuffixBackground);
}

void FinishScreen::OnStartShowing()
{
    Screen::OnStartShowing();
    ShowPosition(Managers::CharactersManager::GetPlayerPosition());
}

void FinishScreen::ShowPosition(int position)
{
    // Front and shadow copies get the same value, and an unset one is skipped.
    for (Vellox::Entities::Text* text : {textPosition, textPositionBacgkround})
        if (text) text->SetData({position});
    const std::string suffix = Helpers::UiHelper::GetNumberSuffix(position);
    for (Vellox::Entities::Text* text : {textPositionSuffix, textPositionSuffixBackground})
        if (text) text->SetData({suffix});
}

} // namespace Vellox::Application::Screens
