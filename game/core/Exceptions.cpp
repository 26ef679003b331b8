/*
 * Composes the messages of exceptions that name the dependencies a method needs. The native and
 * publisher variants only supply fixed lists, which the shared constructor passes to BuildMessage.
 */
#include "game/core/Exceptions.h"

namespace Vellox::Exceptions {

std::string NotSupportedDependency::BuildMessage(const std::vector<std::string>& dependencies)
{
    std::string names;
    for (std::size_t i = 0; i < dependencies.size(); ++i) {
        // The separator precedes every name but the first, so no line break trails the list.
        if (i > 0) names += '\n';
        names += dependencies[i];
    }
    return "This method is not supported.\nConsider to add one of the following dependencies:\n\n" + names;
}

NotSupportedDependency::NotSupportedDependency(const std::vector<std::string>& dependencies)
    : Exception(BuildMessage(dependencies))
{
}

NotSupportedNativeDependency::NotSupportedNativeDependency() : NotSupportedDependency({"@vellox-ios", "@vellox-android"}) {}

NotSupportedPublisherDependency::NotSupportedPublisherDependency()
    : NotSupportedDependency({"@vellox", "@plenko", "@kandoro"})
{
}

} // namespace Vellox::Exceptions
