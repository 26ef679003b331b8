/*
 * Picks the ordinal ending by matching the whole number, not its last digit.
 */
#include "game/interface/UiHelper.h"

namespace Vellox::Application::Helpers {

std::string UiHelper::GetNumberSuffix(int number)
{
    switch (number) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

} // namespace Vellox::Application::Helpers
