/*
 * Clears the Element pools at every Reset event; the flag keeps the handler from being subscribed
 * twice and so from running twice per reset.
 */
#include "game/generation/ElementsManager.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/racers/Element.h"

namespace Vellox::Application::Managers {

void ElementsManager::Initialize()
{
    if (initialized) return;
    initialized = true;
    Vellox::Events::Reset += Event<>::Subscriber::Free(&ElementsManager::OnReset);
}

void ElementsManager::OnReset() { Vellox::Managers::PoolsManager::ClearPools<Entities::Element>(); }

} // namespace Vellox::Application::Managers
