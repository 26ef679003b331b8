/*
 * Asks the installed provider for the interface state machine on each call, keeping no copy, and
 * reports a missing provider and a null result with the same exception.
 */
#include "game/presentation/UIStateLink.h"

#include <stdexcept>
#include <string>

namespace Vellox::Presentations {

IUIStateMachine& UIStateLink::Machine(std::string_view who)
{
    IUIStateMachine* machine = provider_ ? provider_() : nullptr;
    if (!machine)
        throw std::logic_error("Link is impossible. There is no interface state machine for <b>" + std::string(who) +
                               "</b>");
    return *machine;
}

} // namespace Vellox::Presentations
