#pragma once
#include "engine/render/Sprite.h"
#include "game/core/Catalogue.h"

#include <string_view>
#include <vector>

namespace Vellox::Managers {

// Every sprite of "Sprites", by name.
class SpritesManager {
public:
    static constexpr std::string_view spritesFolderName = "Sprites";

    static void Initialize();
    static const std::vector<Engine::Sprite*>& GetSprites();
    // KeyNotFoundError: "Sprite with name <b>…</b> did not found".
    static Engine::Sprite& GetSpritesByName(std::string_view name);

private:
    static inline bool initialized = false;
    static inline Catalogue<Engine::Sprite> sprites;
};

} // namespace Vellox::Managers
