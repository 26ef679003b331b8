#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// Store, review, social and other pages, through the platform.
class Media {
public:
    static constexpr const char* className = "com.vellox.media.Media";
    static constexpr std::string_view reviewKey = "media.review";

    using Page = std::function<void(const std::string&)>;
    static inline Page openReview;      // package name
    static inline Page openStore;       // package name
    static inline Page openApplication; // package name
    static inline std::function<void(const std::string& id, const std::string& name)> openTwitter;
    static inline Page openFacebook;
    static inline Page openInstagram;
    static inline Page openYoutube;
    static inline Page openLink;

    // The in-app review once; every later request opens the store page.
    static void OpenReview();
    static void OpenStore();
    static void OpenStore(std::string_view id, std::string_view bundle);
    static void OpenApplication(std::string_view id, std::string_view bundle);
    static void OpenTwitter(std::string_view id, std::string_view name);
    static void OpenFacebook(std::string_view id);
    static void OpenInstagram(std::string_view id);
    static void OpenYoutube(std::string_view id);
    static void OpenTwitter();
    static void OpenFacebook();
    static void OpenInstagram();
    static void OpenYoutube();
    static void OpenPublisherTwitter();
    static void OpenPublisherFacebook();
    static void OpenPublisherInstagram();
    static void OpenPublisherYoutube();
    static void OpenLink(std::string_view link);
    // NotImplementedError.
    static void ChangeIcon(std::string_view id);
    static void OpenMail();

    // The binding through the platform class: only the package name goes to the store pages.
    class Native {
    public:
        static void AddDependenciesMethods();
    };
};

} // namespace Vellox
