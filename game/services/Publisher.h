#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Vellox {

// The maker's and the publisher's page identifiers and the publisher's aggressive promotion.
class Publisher {
public:
    using Getter = std::function<std::string()>;

    static inline std::function<void()> enableAggressivePromotion;
    static inline Getter getPublisherTwitterId;
    static inline Getter getPublisherTwitterName;
    static inline Getter getPublisherFacebookId;
    static inline Getter getPublisherInstagramId;
    static inline Getter getPublisherYoutubeId;
    static inline Getter getPublisherAttributionId;
    static inline Getter getPublisherMediationId;
    static inline Getter getPublisherAdNetworkId;

    // The maker's own pages, from the settings.
    static std::string GetTwitterId();
    static std::string GetTwitterName();
    static std::string GetFacebookId();
    static std::string GetInstagramId();
    static std::string GetYoutubeId();

    // The publisher's pages: the delegate's answer, none without one.
    static std::optional<std::string> GetPublisherTwitterId();
    static std::optional<std::string> GetPublisherTwitterName();
    static std::optional<std::string> GetPublisherFacebookId();
    static std::optional<std::string> GetPublisherInstagramId();
    static std::optional<std::string> GetPublisherYoutubeId();
    static std::optional<std::string> GetPublisherAttributionId();
    static std::optional<std::string> GetPublisherMediationId();
    static std::optional<std::string> GetPublisherAdNetworkId();

    // Configuration outside the repository: the environment's ES_ATTRIBUTION_KEY and ES_AD_NETWORK_KEY
    // (empty when unset).
    static std::string GetAttributionKey();
    static std::string GetAdNetworkKey();
    // NotImplementedError.
    static std::string GetMediationId();

    // Runs the kit's prompt when bound, then raises PublisherAggressivePromotionEnabled.
    static void EnableAggressivePromotion();

    // The kit's binding: the rate prompt, and publisher getters that are not implemented.
    class Kit {
    public:
        static void AddDependenciesMethods(std::function<void()> ratePrompt);
    };
};

} // namespace Vellox
