#pragma once
#include <string>

namespace Vellox::Application::Helpers {

// Small texts of the interface.
class UiHelper {
public:
    // "st" for 1, "nd" for 2, "rd" for 3, "th" for every other number (11, 12, 13 and 21 included).
    static std::string GetNumberSuffix(int number);
};

} // namespace Vellox::Application::Helpers
