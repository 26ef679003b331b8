/*
 * Declares a static alert entry point whose display step is a replaceable delegate, so callers of
 * Show stay independent of the platform class.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// A native alert.
class Alert {
public:
    static constexpr const char* className = "com.vellox.alert.Alert";

    static inline std::function<void(const std::string& title, const std::string& message)> show;

    static void Show(std::string_view title, std::string_view message);

    class Native {
    public:
        static void AddDependenciesMethods();
    };
};

} // namespace Vellox
