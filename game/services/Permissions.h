#pragma once
#include <functional>

namespace Vellox {

// Privacy consent through the publisher's kit.
class Permissions {
public:
    static inline std::function<void()> showPrivacySettings;
    static inline std::function<bool()> isPrivacySettingsAvailable;

    // Revokes the consent given, so that the kit asks again.
    static void ShowPrivacySettings();
    // NotImplementedError.
    static void HidePrivacySettings();
    // Whether the kit reports that the privacy regulation applies.
    static bool IsPrivacySettingsAvailable();
    // NotImplementedError.
    static bool IsPrivacySettingsAccepted();
};

} // namespace Vellox
