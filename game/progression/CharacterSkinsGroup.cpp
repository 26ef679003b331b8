#include "game/progression/CharacterSkinsGroup.h"

#include "game/core/ApplicationEvents.h"

namespace Vellox::Application::Items {

void CharacterSkinsGroup::SelectItem(int index)
{
    ItemsGroup<CharacterSkin>::SelectItem(index);
    Application::Events::SkinSelected.Call();
}

} // namespace Vellox::Application::Items
