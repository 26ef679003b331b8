/*
 * Shows the current level index and refits the badge behind it whenever the Reset event fires
 * between Subscribe and Unsubscribe.
 */
#include "game/interface/LevelPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/LevelsManager.h"
#include "game/presentation/Text.h"

namespace Vellox::Application::Panels {

void LevelPanel::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("backgroundImage", backgroundImage);
    visitor.Field("levelText", levelText);
}

void LevelPanel::Subscribe()
{
    Panel::Subscribe();
    // The flag pairs one Add with one Remove, so repeated calls leave a single listener.
    if (listening_) return;
    Vellox::Events::Reset.Add<&LevelPanel::OnReset>(this);
    listening_ = true;
}

void LevelPanel::Unsubscribe()
{
    Panel::Unsubscribe();
    if (!listening_) return;
    Vellox::Events::Reset.Remove<&LevelPanel::OnReset>(this);
    listening_ = false;
}

void LevelPanel::OnReset()
{
    if (!levelText) return;
    levelText->SetData({Managers::LevelsManager::currentLevelIndex});
    auto* label = levelText->Object().GetComponent<Engine::Text>();
    // Measured after SetData so that the width belongs to the new text: a label 80 wide gives a
    // badge of 80 + 50 = 130.
    if (backgroundImage && label) backgroundImage->SetWidth(label->PreferredWidth() + backgroundPadding);
}

} // namespace Vellox::Application::Panels
