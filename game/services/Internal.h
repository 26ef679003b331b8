#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Vellox {

// Questions about the application itself: identity, version, build number, store link.
class Internal {
public:
    static constexpr const char* className = "com.vellox.internal.Internal";

    static inline std::function<std::string()> getStoreLink;
    static inline std::function<std::string()> getBuild;

    static std::string GetPackageName();
    // The settings value data.index.
    static std::string GetApplicationID();
    static std::string GetVersion();
    // None without a binding.
    static std::optional<std::string> GetBuild();
    static std::optional<std::string> GetStoreLink();

    // The binding through the platform class: the build number as decimal text, the store's details page.
    class Native {
    public:
        static void AddDependenciesMethods();
        // "<store>/store/apps/details?id=<package>", the package percent-encoded.
        static std::string StoreLink();
    };
};

} // namespace Vellox
