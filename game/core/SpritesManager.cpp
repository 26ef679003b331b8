/*
 * Loads the sprite catalogue on first use and answers lookups from it, so callers need not
 * initialize it beforehand.
 */
#include "game/core/SpritesManager.h"

namespace Vellox::Managers {

void SpritesManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    sprites.Load(spritesFolderName, "Sprite");
}

const std::vector<Engine::Sprite*>& SpritesManager::GetSprites()
{
    Initialize();
    return sprites.items;
}

Engine::Sprite& SpritesManager::GetSpritesByName(std::string_view name)
{
    Initialize();
    return sprites.Get(name, "Sprite");
}

} // namespace Vellox::Managers
