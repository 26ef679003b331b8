#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vellox::Settings {

// The application's identity and the maker's pages ("Settings/settings.publisher"). Keys are not kept
// here: they come from the environment (ES_ATTRIBUTION_KEY, ES_AD_NETWORK_KEY), never the repository.
struct Publisher {
    static constexpr std::string_view path = "Settings/settings.publisher";

    struct Application {
        std::string packageName;
        std::string version;
        // The store's web address; the details page is "<store>/store/apps/details?id=<package>".
        std::string storeAddress;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("packageName", packageName);
            v.Field("version", version);
            v.Field("storeAddress", storeAddress);
        }
    };
    struct Pages {
        std::string twitterId;
        std::string twitterName;
        std::string facebookId;
        std::string instagramId;
        std::string youtubeId;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("twitterId", twitterId);
            v.Field("twitterName", twitterName);
            v.Field("facebookId", facebookId);
            v.Field("instagramId", instagramId);
            v.Field("youtubeId", youtubeId);
        }
    };
    // Address templates of the desktop's pages: "{0}", "{1}" take the call's arguments.
    struct Addresses {
        std::string review;
        std::string store;
        std::string application;
        std::string twitter;
        std::string facebook;
        std::string instagram;
        std::string youtube;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("review", review);
            v.Field("store", store);
            v.Field("application", application);
            v.Field("twitter", twitter);
            v.Field("facebook", facebook);
            v.Field("instagram", instagram);
            v.Field("youtube", youtube);
        }
    };

    // The house advertising kit of the desktop.
    struct HouseKit {
        // False: no video is ever ready and no interstitial is shown (ES_ADS_UNAVAILABLE=1 does the same).
        bool available = true;
        bool interstitials = true;
        // Runs without a window show interstitials too (closed by themselves once the close button is up).
        bool headlessInterstitials = false;
        float closeDelay = 2.0f;
        float rewardedSeconds = 5.0f;
        bool bannerOnStart = true;
        std::string bannerLine;
        std::vector<std::string> lines;
        // Texture resources of skins shown on the pages.
        std::vector<std::string> pictures;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("available", available);
            v.Field("interstitials", interstitials);
            v.Field("headlessInterstitials", headlessInterstitials);
            v.Field("closeDelay", closeDelay);
            v.Field("rewardedSeconds", rewardedSeconds);
            v.Field("bannerOnStart", bannerOnStart);
            v.Field("bannerLine", bannerLine);
            v.Field("lines", lines);
            v.Field("pictures", pictures);
        }
    };

    Application application;
    Pages pages;
    Addresses addresses;
    HouseKit houseKit;
    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("application", application);
        v.Field("pages", pages);
        v.Field("addresses", addresses);
        v.Field("houseKit", houseKit);
    }

    // Read once, at first use; a missing resource gives empty values.
    static const Publisher& Get();
    // Replaces the values (tests, remote configuration).
    static void Set(const Publisher& values);
};

} // namespace Vellox::Settings
