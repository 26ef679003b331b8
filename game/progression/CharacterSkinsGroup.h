#pragma once
#include <string_view>
#include "game/progression/CharacterSkin.h"
#include "game/progression/ItemsGroup.h"

namespace Vellox::Application::Items {

// The skins racers wear; selecting one tells the player's racer to put it on.
class CharacterSkinsGroup : public ItemsGroup<CharacterSkin> {
public:
    // Where the game's skin catalogue is authored (for messages when it is missing).
    static constexpr std::string_view assetPath = "Items/skins";

    using ItemsGroup<CharacterSkin>::SelectItem;
    // Raises SkinSelected after the base behaviour.
    void SelectItem(int index) override;
    // Every skin's three body meshes and its body material are in the catalogues.
    void CheckReferences() const override;
};

} // namespace Vellox::Application::Items
