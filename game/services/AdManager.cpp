/*
 * Passes interstitial requests on to Interstitial::Show and returns its answer; initializing only
 * sets a flag, once.
 */
#include "game/services/AdManager.h"

#include "game/services/Interstitial.h"

namespace Vellox::Application::Managers {

void AdManager::Initialize()
{
    if (initialized) return;
    initialized = true;
}

bool AdManager::ShowInterstitial(std::string_view id, std::function<void()> action)
{
    Initialize();
    return Interstitial::Show(id, std::move(action));
}

} // namespace Vellox::Application::Managers
