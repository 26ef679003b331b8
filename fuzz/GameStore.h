#pragma once
// The game's resource store for the targets that read game data: every registered class, over the built asset
// folder ($ES_ASSET_DIR), so references to templates, models and materials resolve as they do in the game.
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/core/CoreRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "tools/blockbake/Baker.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline Engine::Resources& GameStore()
{
    static Engine::Resources* store = [] {
        const char* assets = std::getenv("ES_ASSET_DIR");
        if (!assets || !*assets) {
            std::fprintf(stderr, "fuzz: set ES_ASSET_DIR to the built asset folder (build/assets)\n");
            std::abort();
        }
        Engine::Resources& s = BlockBake::OpenStore(assets);
        auto& types = Engine::TypeRegistry::Instance();
        Vellox::RegisterCoreTypes(types);
        Vellox::RegisterServicesTypes(types);
        return &s;
    }();
    return *store;
}

} // namespace Fuzz
