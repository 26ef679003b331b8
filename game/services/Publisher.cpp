/*
 * Supplies the identifiers and keys tied to the game and its publisher from three sources: the
 * game's own pages from the settings, the publisher's from replaceable getters, and service keys
 * from environment variables. The kit's binding fills the getters and the promotion hook, and has
 * to run before the publisher's values are asked for.
 */
#include "game/services/Publisher.h"

#include "game/core/DependenciesManager.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Exceptions.h"
#include "game/services/NotImplementedError.h"
#include "game/services/PublisherSettings.h"

#include <cstdlib>

namespace Vellox {

using Managers::DependenciesManager;

namespace {

// Validates the getter, then gives none if it is empty. A getter that is bound but throws is not
// turned into none: its exception passes through to the caller.
std::optional<std::string> Ask(const Publisher::Getter& getter)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedPublisherDependency>(getter);
    if (!getter) return std::nullopt;
    return getter();
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string cannot be built from a null pointer, so an unset variable becomes empty text,
    // and callers cannot tell it from one set to nothing.
    return value ? value : "";
}

} // namespace

std::string Publisher::GetTwitterId() { return Settings::Publisher::Get().pages.twitterId; }
std::string Publisher::GetTwitterName() { return Settings::Publisher::Get().pages.twitterName; }
std::string Publisher::GetFacebookId() { return Settings::Publisher::Get().pages.facebookId; }
std::string Publisher::GetInstagramId() { return Settings::Publisher::Get().pages.instagramId; }
std::string Publisher::GetYoutubeId() { return Settings::Publisher::Get().pages.youtubeId; }

std::optional<std::string> Publisher::GetPublisherTwitterId() { return Ask(getPublisherTwitterId); }
std::optional<std::string> Publisher::GetPublisherTwitterName() { return Ask(getPublisherTwitterName); }
std::optional<std::string> Publisher::GetPublisherFacebookId() { return Ask(getPublisherFacebookId); }
std::optional<std::string> Publisher::GetPublisherInstagramId() { return Ask(getPublisherInstagramId); }
std::optional<std::string> Publisher::GetPublisherYoutubeId() { return Ask(getPublisherYoutubeId); }
std::optional<std::string> Publisher::GetPublisherAttributionId() { return Ask(getPublisherAttributionId); }
std::optional<std::string> Publisher::GetPublisherMediationId() { return Ask(getPublisherMediationId); }
std::optional<std::string> Publisher::GetPublisherAdNetworkId() { return Ask(getPublisherAdNetworkId); }

std::string Publisher::GetAttributionKey() { return Environment("ES_ATTRIBUTION_KEY"); }
std::string Publisher::GetAdNetworkKey() { return Environment("ES_AD_NETWORK_KEY"); }
std::string Publisher::GetMediationId() { throw NotImplementedError(); }

void Publisher::EnableAggressivePromotion()
{
    // The hook is optional and not validated; the event is raised with or without it, so listeners
    // hear of the request either way.
    if (enableAggressivePromotion) enableAggressivePromotion();
    Events::PublisherAggressivePromotionEnabled.Call();
}

void Publisher::Kit::AddDependenciesMethods(std::function<void()> ratePrompt)
{
    // An empty function is accepted here and leaves the promotion call with only its event.
    enableAggressivePromotion = std::move(ratePrompt);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a getter of text. Being bound, these getters pass the empty test in Ask,
    // so with this kit Media's publisher pages end in NotImplementedError before a page is
    // requested.
    const Getter notImplemented = []() -> std::string { throw NotImplementedError(); };
    getPublisherTwitterId = notImplemented;
    getPublisherTwitterName = notImplemented;
    getPublisherFacebookId = notImplemented;
    getPublisherInstagramId = notImplemented;
    getPublisherYoutubeId = notImplemented;
    getPublisherAttributionId = notImplemented;
    getPublisherMediationId = notImplemented;
    getPublisherAdNetworkId = notImplemented;
}

} // namespace Vellox
