#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// Full-screen adverts between levels, through the kit's delegates.
class Interstitial {
public:
    using Continuation = std::function<void()>;

    // True when an interstitial is shown; the kit then runs the continuation once it closes.
    static inline std::function<bool(const std::string& tag, Continuation action)> show;
    static inline std::function<bool(std::string_view tag)> isAvailable;
    static inline std::function<void(const std::string& tag)> fetch;

    // The continuation runs exactly once: by the kit after the ad, or here at once.
    static bool Show(std::string_view tag, Continuation action);
    static bool Show(std::string_view tag);
    static bool Show();
    static void Fetch(std::string_view tag);
    static void Fetch();
    static bool IsAvailable(std::string_view tag);
};

} // namespace Vellox
