#pragma once
#include "engine/scene/Component.h"

namespace Vellox::Application::Interface {

// Marks a button for the keyboard and the controller: the one focused first on its page, and
// the one Escape or B presses (a popup's close button, the dress room's select button).
class FocusRole : public Engine::Component {
public:
    bool defaultFocus = false;
    bool back = false;

    void Fields(Engine::FieldVisitor& visitor) override;
};

} // namespace Vellox::Application::Interface
