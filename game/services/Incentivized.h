#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// Rewarded videos, through the kit's delegates; the ad switch does not apply to them.
class Incentivized {
public:
    using Result = std::function<void(bool earned)>;

    // The kit calls the result exactly once: true when the reward was earned.
    static inline std::function<void(const std::string& tag, Result action)> show;
    static inline std::function<void(const std::string& tag)> fetch;
    static inline std::function<bool(std::string_view tag)> isAvailable;

    static void Show(std::string_view tag, Result action);
    static void Fetch(std::string_view tag);
    static void Fetch();
    static bool IsAvailable(std::string_view tag);
};

} // namespace Vellox
