#pragma once
#include "game/presentation/ApplicationScreen.h"

#include <string_view>

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Screens {

// What the complete and lose pages share: the player's place with its ordinal suffix, each drawn
// twice (the copy behind is the shadow).
class FinishScreen : public Screen {
public:
    static constexpr std::string_view levelFinishedInterstitial = "ad_interstitial_level_finished";

    Vellox::Entities::Text* textPosition = nullptr;
    Vellox::Entities::Text* textPositionSuffix = nullptr;
    Vellox::Entities::Text* textPositionBacgkround = nullptr;
    Vellox::Entities::Text* textPositionSuffixBackground = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;
    void ShowPosition(int position);
    // The interstitial after a level, then the black fade into the next one.
    static void ContinueAfterInterstitial();
};

} // namespace Vellox::Application::Screens
